#include "platform/programprofile.h"

namespace {

ProgramProfile MakeProfileA()
{
    ProgramProfile p;
    p.id = ProgramId::A;
    p.applicationTitle = QStringLiteral("ТЕРВИК Договор");
    p.settingsKey = QStringLiteral("ТЕРВИК Договор");
    p.executableName = QStringLiteral("tervik");
    p.desktopFileName = QStringLiteral("tervik.desktop");
    p.databaseFileTitle = QStringLiteral("Файл базы данных ТЕРВИК Договор");
    p.privateFolderName = QStringLiteral("ТЕРВИК Договор/");
    p.registerFolderName = QStringLiteral("Реестр/");
    p.registerLabel = QStringLiteral("Реестр");
    p.registerDbName = QStringLiteral("registry.mdb");
    p.stylesFileName = QStringLiteral("stl.dat");
    p.autosavePrefix = QStringLiteral("~@");
    p.adfHandlerValue = QStringLiteral("0");
    p.partIdOffset = 2000;
    p.supportMailHasSubject = false;
    p.flatChooseButtons = false;
    p.textChangeFailedMessage = QStringLiteral("Text changing failed");
    p.editPageColour = QStringLiteral("#FAF0E9");

    p.newTemplateMargins[0] = 15;
    p.newTemplateMargins[1] = 15;
    p.newTemplateMargins[2] = 10;
    p.newQuestionPageFace = QStringLiteral("Arial");
    p.newClauseCaption = QStringLiteral("Новый пункт");
    p.newClauseIndent = 0;

    p.aboutDialogId = QStringLiteral("id100");
    p.aboutMailLinkId = QStringLiteral("id1018");
    p.excludeDialog = {QStringLiteral("id160"), QStringLiteral("ТЕРВИК Договор")};
    p.dataPathsDialogId = QStringLiteral("id260");
    p.dataFoldersDialog = {QStringLiteral("id275"), QStringLiteral("Расположение файлов данных")};
    p.dataFoldersGroupCaption = QStringLiteral("Текущие настройки расположения файлов данных");
    p.dataFoldersLocalCaption = QStringLiteral("Локальные настройки");
    p.dataFoldersLocalId = QStringLiteral("id1132");
    p.dataFoldersNetworkCaption = QStringLiteral("Настройки для сетевой работы");
    p.dataFoldersNetworkId = QStringLiteral("id1133");
    p.dataFoldersRestCaption = QStringLiteral("Изменять остальные пути относительно рабочей папки");
    p.dataFoldersRestId = QStringLiteral("id1321");
    p.dataFoldersOkCaption = QStringLiteral("ОК");
    p.currencyDialog = {QStringLiteral("id222"), QStringLiteral("Денежный формат")};
    p.currencyListDialogId = QStringLiteral("id223");
    p.regionalDialog = {QStringLiteral("id221"), QStringLiteral("Локальные форматы данных")};
    p.regionalDatesCaption = QStringLiteral(" Дата ");
    p.regionalMoneyCaption = QStringLiteral(" Валюта ");
    p.regionalFormsCaption = QStringLiteral(" Аббревиатуры организационно-правовых форм юридических лиц");
    p.regionalFullNameLabel = QStringLiteral(" Полное название");
    p.calculatorTitle = QStringLiteral("Ввод числа");
    p.calculatorEditId = QStringLiteral("id1179");
    p.fragmentTitle = QStringLiteral("Фрагмент");
    p.fragmentGroupId = QStringLiteral("id1065");
    p.listManager = {QStringLiteral("id214"), QStringLiteral("Списки фрагментов")};
    p.simplePromptDialogId = QStringLiteral("id159");
    p.variableDialog = {QStringLiteral("id166"), QStringLiteral("Определение переменной")};
    p.variableImageRadioId = QStringLiteral("id1237");
    p.variableTextDialog = {QStringLiteral("id284"), QStringLiteral("  Опции переключателей")};
    p.calendarTitle = QStringLiteral("Выбор даты");
    p.pageSetupDialogId = QStringLiteral("id254");
    p.paperListEditable = true;
    p.headerFooterDialogId = QStringLiteral("id253");
    p.headerFooterOwnTextIds[0] = 1321;
    p.headerFooterOwnTextIds[1] = 1322;
    p.headerFooterOwnTextIds[2] = 1323;
    p.headerFooterOwnTextIds[3] = 1324;
    p.listRoomBelow[0] = 51;
    p.listRoomBelow[1] = 56;
    p.listOkRight[0] = 177;
    p.listOkRight[1] = 185;
    p.listMinimumWidth[0] = 478;
    p.listMinimumWidth[1] = 498;
    p.questionChangeButtonId = 32785;
    p.questionToolWindow = false;
    p.largeCommandButtonHeight = 32.24f;
    return p;
}

ProgramProfile MakeProfileB()
{
    ProgramProfile p;
    p.id = ProgramId::B;
    p.applicationTitle = QStringLiteral("ТЕРВИК Документ");
    p.settingsKey = QStringLiteral("Tervik Document Rus");
    p.executableName = QStringLiteral("tervikdoc");
    p.desktopFileName = QStringLiteral("tervikdoc.desktop");
    p.databaseFileTitle = QStringLiteral("Файл базы данных Tervik Document");
    p.privateFolderName = QStringLiteral("Tervik Document Rus/");
    p.registerFolderName = QStringLiteral("Подшивки/");
    p.registerLabel = QStringLiteral("Подшивки");
    p.registerDbName = QStringLiteral("archives.mdb");
    p.stylesFileName = QStringLiteral("stylesgallery.dat");
    p.autosavePrefix = QStringLiteral("~$");
    p.adfHandlerValue = QStringLiteral("1");
    p.partIdOffset = 2113;
    p.supportMailHasSubject = true;
    p.flatChooseButtons = true;
    p.textChangeFailedMessage = QStringLiteral("Text changing failed.");
    p.editPageColour = QString();

    p.newTemplateMargins[0] = 19;
    p.newTemplateMargins[1] = 19;
    p.newTemplateMargins[2] = 12;
    p.newQuestionPageFace = QStringLiteral("Tahoma");
    p.newClauseCaption = QStringLiteral("[пункт]");
    p.newClauseIndent = 7;

    p.aboutDialogId = QStringLiteral("id134");
    p.aboutMailLinkId = QStringLiteral("id1279");
    p.excludeDialog = {QStringLiteral("id137"), QStringLiteral(" Tervik Document")};
    p.dataPathsDialogId = QStringLiteral("id245");
    p.dataFoldersDialog = {QStringLiteral("id277"), QStringLiteral("Местоположение файлов данных")};
    p.dataFoldersGroupCaption = QStringLiteral("Выберите набор настроек расположения файлов данных");
    p.dataFoldersLocalCaption = QStringLiteral("Автономная работа");
    p.dataFoldersLocalId = QStringLiteral("id1166");
    p.dataFoldersNetworkCaption = QStringLiteral("Сетевая работа");
    p.dataFoldersNetworkId = QStringLiteral("id1167");
    p.dataFoldersRestCaption = QStringLiteral("Изменять пути к остальным папкам относительно рабочей папки");
    p.dataFoldersRestId = QStringLiteral("id1172");
    p.dataFoldersOkCaption = QStringLiteral("OK");
    p.currencyDialog = {QStringLiteral("id220"), QStringLiteral(" Параметры валюты")};
    p.currencyListDialogId = QStringLiteral("id158");
    p.regionalDialog = {QStringLiteral("id141"), QStringLiteral("Локальные настройки")};
    p.regionalDatesCaption = QStringLiteral(" Системные форматы календарных дат ");
    p.regionalMoneyCaption = QStringLiteral(" Формат записи денежных сумм");
    p.regionalFormsCaption = QStringLiteral(" Аббревиатуры организационно-правовых форм юридических лиц ");
    p.regionalFullNameLabel = QStringLiteral(" Название");
    p.calculatorTitle = QStringLiteral(" Калькулятор");
    p.calculatorEditId = QStringLiteral("id1187");
    p.fragmentTitle = QStringLiteral(" Фрагмент текста");
    p.fragmentGroupId = QStringLiteral("id1190");
    p.listManager = {QStringLiteral("id155"), QStringLiteral(" Все списки")};
    p.simplePromptDialogId = QStringLiteral("id157");
    p.variableDialog = {QStringLiteral("id154"), QStringLiteral(" Переменная")};
    p.variableImageRadioId = QStringLiteral("id1231");
    p.variableGroupId = QStringLiteral("id1084");
    p.variableTextDialog = {QStringLiteral("id259"), QStringLiteral("Опции переключателей")};
    p.calendarTitle = QStringLiteral(" Календарь");
    p.pageSetupDialogId = QStringLiteral("id229");
    p.paperListEditable = false;
    p.headerFooterDialogId = QStringLiteral("id231");
    p.headerFooterOwnTextIds[0] = 1172;
    p.headerFooterOwnTextIds[1] = 1173;
    p.headerFooterOwnTextIds[2] = 1174;
    p.headerFooterOwnTextIds[3] = 1175;
    p.listRoomBelow[0] = 60;
    p.listRoomBelow[1] = 65;
    p.listOkRight[0] = 175;
    p.listOkRight[1] = 185;
    p.listMinimumWidth[0] = 485;
    p.listMinimumWidth[1] = 508;
    p.questionChangeButtonId = 2186;
    p.questionToolWindow = true;
    p.largeCommandButtonHeight = 33.48f;
    return p;
}

} // namespace

const ProgramProfile& ProfileOf(ProgramId program)
{
    static const ProgramProfile a = MakeProfileA();
    static const ProgramProfile b = MakeProfileB();
    return program == ProgramId::B ? b : a;
}
