// The remembered account of the login dialog: the user name and the auto-login choice in
// "account.ini" of the data folder, the password in the system keyring, never in a file. Without
// a keyring nothing is remembered.
#pragma once

#include <QString>

class DLXRememberedAccount
{
public:
    QString user;
    QString password; // empty when none is remembered
    bool autoLogin = false;

    // Whether the system keyring answers (a session bus with a secret service).
    static bool isKeyringAvailable();
    static QString settingsFilePath();

    static DLXRememberedAccount load();
    // Stores the user and the choice, and the password in the keyring; false when the keyring
    // refused it (then nothing is kept).
    bool save() const;
    // Removes the settings file and the keyring entry of the remembered user.
    static void forget();

    // The keyring calls, each bounded in time; false when the keyring does not answer.
    static bool writeSecret(const QString &key, const QString &secret);
    static bool readSecret(const QString &key, QString *secret);
    static bool deleteSecret(const QString &key);
};
