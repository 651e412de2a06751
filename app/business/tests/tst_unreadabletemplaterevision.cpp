// A template whose revision cannot be read says nothing of a project's revision. The template
// revision, once read, is held for the run: this suite has a process of its own, so that no
// other test has read the program folder's template before it.
#include "DLXAppPaths.h"
#include "DLXInt64Processor.h"
#include "DLXLocalDataProxy.h"
#include "DLXProject.h"
#include "DLXProjectDatabaseUpgrade.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "TVQEnums.h"
#include "TVQExtPropDefs.h"
#include "TVQPersist.h"
#include "TestModel.h"
#include "XKQMessageBoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace testmodel;

namespace {

void saveWithoutRevision(const QString &path)
{
    const TVQModel model =
        datatest::loadProgramDatabase(QStringLiteral("Projects/Template/DLXProjectTemplate.TVQ"));
    model.setMode(tvq::mmDesign);
    model.extPropDefs().remove(QStringLiteral("Revision"));
    model.setMode(tvq::mmOperating);
    TVQPersist::of(model.intf()).saveToFile(path, false, false);
}

} // namespace

// A project of this program's version and of a revision above the unknown one opens as it is,
// without telling the user that the database is too low: nothing says it is newer.
TEST(UnreadableTemplateRevision, ProjectOfThisVersionOpensWithoutWarning)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &templatePath)> arrange;
    };
    const Case cases[] = {
        {"no template", [](const QString &) {}},
        {"a template without Revision", saveWithoutRevision},
    };
    quint64 id = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        datatest::resetEnvironment();
        ASSERT_TRUE(IDLXDataProxy::instance()->createProject(++id, QStringLiteral("Current")));
        const QString path = DLXLocalDataProxy::projectDatabasePath(id);
        {
            const TVQModel model = engine().createModel(false);
            TVQPersist::of(model.intf()).loadFromFile(path, false, false);
            model.setMode(tvq::mmDesign);
            setModelDefinition(model, QStringLiteral("ProductVersion"), QStringLiteral("2.0"));
            setRevision(model, 1);
            model.setMode(tvq::mmOperating);
            TVQPersist::of(model.intf()).saveToFile(path, false, false);
        }
        QTemporaryDir programFolder;
        ASSERT_TRUE(programFolder.isValid());
        setProgramFolderPath(programFolder.path());
        ASSERT_TRUE(QDir().mkpath(templateFolderPath()));
        c.arrange(projectTemplatePath());
        ASSERT_EQ(templateRevision(), -1);

        XKQMessageBoxRecorder boxes;
        std::unique_ptr<DLXProject> project(DLXProject::open(id, QString(), false));
        ASSERT_NE(project, nullptr);
        EXPECT_TRUE(boxes.requests().empty());
        EXPECT_EQ(projectRevision(project->model()), 1);
        EXPECT_EQ(projectProductVersion(project->model()), QVersionNumber(2));
        project.reset();
        setProgramFolderPath(QString());
    }
}
