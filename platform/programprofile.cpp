/*
 * Holds the differences between the two programs as data: names, file names, message texts,
 * behaviour switches and defaults for new documents. Two builder functions each fill a
 * ProgramProfile field by field, and ProfileOf hands out one shared constant copy of each. Code
 * that needs a difference asks the profile for it instead of testing the program id. A field that
 * a builder does not assign keeps whatever ProgramProfile starts it with, so a new field normally
 * needs a line in both.
 */
#include "platform/programprofile.h"

namespace {

ProgramProfile MakeProfileA()
{
    ProgramProfile p;
    p.id = ProgramId::A;
    p.resourceSet = 0;
    p.applicationTitle = QStringLiteral("ТЕРВИК Договор");
    p.settingsKey = QStringLiteral("ТЕРВИК Договор");
    p.executableName = QStringLiteral("tervik");
    p.desktopFileName = QStringLiteral("tervik.desktop");
    p.databaseFileTitle = QStringLiteral("Файл базы данных ТЕРВИК Договор");
    // Folder names end in a slash in both profiles, so that a file name can follow directly; keep
    // it when changing one.
    p.privateFolderName = QStringLiteral("ТЕРВИК Договор/");
    p.registerFolderName = QStringLiteral("Реестр/");
    p.registerLabel = QStringLiteral("Реестр");
    p.registerDbName = QStringLiteral("registry.mdb");
    p.registerTemplates = {QStringLiteral("Реестр.adf"), QStringLiteral("Выписка из реестра.adf"),
                           QStringLiteral("Контроль.adf")};
    p.stylesFileName = QStringLiteral("stl.dat");
    p.autosavePrefix = QStringLiteral("~@");
    p.adfHandlerValue = QStringLiteral("0");
    // The hints name windows, buttons and commands by their captions, so a renamed caption has to
    // be changed here too. This program sends the user to a copy in the library, the other one to
    // "Save as".
    p.guideKeepChangesHint = QStringLiteral(
        "Чтобы работать с ним, сделайте его копию в своей библиотеке: в окне «Библиотека шаблонов» скопируйте "
        "шаблон кнопкой «Копировать» и вставьте его в свою папку кнопкой «Вставить»; изменения вносите в копию.");
    p.unsavedCloseHint = QStringLiteral(
        "Чтобы сохранить изменения, устраните причину, по которой файл не сохранен, и закройте документ снова; "
        "текст документа можно сохранить командой «Экспорт в MSWord».");

    // Every true or false switch set in this function has the opposite value in MakeProfileB.
    // Copying a line from one builder to the other therefore turns the behaviour round.
    p.keepsRegister = true;
    p.filesInBinders = false;
    p.ribbonLooks = false;
    p.revisedPageMarkup = false;
    p.recentFileListKey = QString();
    p.writableFilesOnly = false;
    p.newOpensLastDocumentAtOnce = false;
    p.recentListTakesEveryFile = false;
    p.keepsStoredViewMode = false;
    p.missingFileIsLibraryLink = false;
    p.asksToSaveChangedTemplate = false;
    p.blockFieldWeightWords = true;
    p.regionalFormatsNeedServiceDb = false;
    p.styleGalleries = false;
    p.layoutTemplates = true;
    p.ownDictionaries = false;
    p.offersDefaultDataPaths = true;
    p.importsWordFiles = false;
    p.autoSavesPageSetup = true;
    p.partIdOffset = 2000;
    p.supportMailHasSubject = false;
    p.flatChooseButtons = false;
    // Has no full stop, while the other program's text ends in one, so sharing a single constant
    // would change a message.
    p.textChangeFailedMessage = QStringLiteral("Не удалось изменить текст документа");
    p.editPageColour = QStringLiteral("#FAF0E9");

    p.newTemplateMargins[0] = 15;
    p.newTemplateMargins[1] = 15;
    p.newTemplateMargins[2] = 10;
    p.newQuestionPageFace = QStringLiteral("Arial");
    p.newClauseCaption = QStringLiteral("Новый пункт");
    p.newClauseIndent = 0;
    // Only this builder sets newPageSetupName, and only MakeProfileB sets newPageSetupFace; the
    // other field of the pair stays at its initial value.
    p.newPageSetupName = QStringLiteral("PageSetup");
    p.newQuestionSizeByScreen = true;

    p.aboutDialogId = QStringLiteral("id100");
    p.aboutMailLinkId = QStringLiteral("id1018");
    return p;
}

ProgramProfile MakeProfileB()
{
    ProgramProfile p;
    p.id = ProgramId::B;
    p.resourceSet = 1;
    p.applicationTitle = QStringLiteral("ТЕРВИК Документ");
    // The key differs from the title here, while the first program uses the same words for both.
    // They are separate fields, so a new title leaves the settings under their old key; changing
    // the key would make the program look elsewhere for them.
    p.settingsKey = QStringLiteral("Tervik Document Rus");
    p.executableName = QStringLiteral("tervikdoc");
    p.desktopFileName = QStringLiteral("tervikdoc.desktop");
    p.databaseFileTitle = QStringLiteral("Файл базы данных Tervik Document");
    p.privateFolderName = QStringLiteral("Tervik Document Rus/");
    p.registerFolderName = QStringLiteral("Подшивки/");
    p.registerLabel = QStringLiteral("Подшивки");
    p.registerDbName = QStringLiteral("archives.mdb");
    p.registerTemplates = {QStringLiteral("Договоры.adf")};
    p.stylesFileName = QStringLiteral("stylesgallery.dat");
    p.autosavePrefix = QStringLiteral("~$");
    p.adfHandlerValue = QStringLiteral("1");
    p.guideKeepChangesHint = QStringLiteral("Чтобы сохранить изменения, используйте команду «Сохранить как».");
    p.unsavedCloseHint = QStringLiteral(
        "Чтобы не потерять изменения, сохраните его в другую папку командой «Сохранить как...».");

    p.keepsRegister = false;
    p.filesInBinders = true;
    p.ribbonLooks = true;
    p.revisedPageMarkup = true;
    // The doubled backslashes are C++ escapes: the path itself has single ones between its parts.
    p.recentFileListKey = QStringLiteral("SOFTWARE\\Halvorn\\Tervik Document\\Recent File List");
    p.writableFilesOnly = true;
    p.newOpensLastDocumentAtOnce = true;
    p.recentListTakesEveryFile = true;
    p.keepsStoredViewMode = true;
    p.missingFileIsLibraryLink = true;
    p.asksToSaveChangedTemplate = true;
    p.blockFieldWeightWords = false;
    p.regionalFormatsNeedServiceDb = true;
    p.styleGalleries = true;
    p.layoutTemplates = false;
    p.ownDictionaries = true;
    p.offersDefaultDataPaths = false;
    p.importsWordFiles = true;
    p.autoSavesPageSetup = false;
    p.partIdOffset = 2113;
    p.supportMailHasSubject = true;
    p.flatChooseButtons = true;
    p.textChangeFailedMessage = QStringLiteral("Не удалось изменить текст документа.");
    p.editPageColour = QString();

    p.newTemplateMargins[0] = 19;
    p.newTemplateMargins[1] = 19;
    p.newTemplateMargins[2] = 12;
    p.newQuestionPageFace = QStringLiteral("Tahoma");
    p.newClauseCaption = QStringLiteral("[пункт]");
    p.newClauseIndent = 7;
    p.newPageSetupFace = QStringLiteral("Arial");
    p.newQuestionSizeByScreen = false;

    p.aboutDialogId = QStringLiteral("id134");
    p.aboutMailLinkId = QStringLiteral("id1279");
    return p;
}

} // namespace

const ProgramProfile& ProfileOf(ProgramId program)
{
    // Both profiles are built on the first call, whichever is asked for, and C++ makes that
    // initialisation thread-safe. The references stay valid until the statics are destroyed at
    // exit, so callers need not copy. Any id other than B gets the first profile.
    static const ProgramProfile a = MakeProfileA();
    static const ProgramProfile b = MakeProfileB();
    return program == ProgramId::B ? b : a;
}
