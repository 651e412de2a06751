// A command log in memory, empty when it starts.
#pragma once

#include "TVQCustomCommandLog.h"

class TVQStreamCommandLog : public TVQCustomCommandLog
{
public:
    explicit TVQStreamCommandLog(const TVQModel &model);
    // Starts empty on the device, whatever it held.
    TVQStreamCommandLog(QIODevice *device, const TVQModel &model, bool ownsDevice);
    ~TVQStreamCommandLog() override;
};
