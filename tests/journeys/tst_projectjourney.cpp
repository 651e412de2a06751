// A user's journeys through projects, driven through the X server on the built program, which
// shows its Chinese texts.
#include "ProjectJourney.h"

namespace {

using namespace journey;

TEST_F(ProjectJourney, ImportsAModelSavesAndReopensItFromItsTile)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importTheDuplex(QStringLiteral("duplex"), false);
    selectAnElementWithItsProperties();
    saveTheNewProject();
    closeTheProject(QStringLiteral("start-page-with-tile"));
    reopenFromTheTile();
    waitForTheModel(kNarrowViewArea, QStringLiteral("reopened-drawn"));
    deleteTheModelFile();
    cancelTheDuplexAtItsBuildingMatching();
    importTheDuplex(QStringLiteral("duplex-again"), true);
    // The import is not in the project file yet: closing asks, and No leaves it there.
    closeTheProject(QStringLiteral("closed-again"), QStringLiteral("alt+n"));
    closeTheProgram();
}

// A saved project without model files asks for one again when it opens from its tile;
// Escape declines, and the project is shown.
TEST_F(ProjectJourney, ReopensAProjectWithoutModelsAndDeclinesTheImportAgain)
{
    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    saveTheNewProject();
    closeTheProject(QStringLiteral("start-page-with-tile"));
    click(kFirstTile);
    answerDialog(kOpenModelFile, QString(), QStringLiteral("Escape"),
                 QStringLiteral("import-prompt-again"));
    driver.waitForPicture(windowArea(kViewArea), emptyView,
                          QStringLiteral("the empty project shown after the prompt"), kReaction);
    driver.screenshot(QStringLiteral("reopened-empty"));
    closeTheProject(QStringLiteral("closed-again"));
    closeTheProgram();
}

} // namespace
