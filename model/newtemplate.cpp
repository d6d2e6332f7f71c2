// The defaults of a new template, register page layout or binder.
#include "model/body.h"
#include "platform/appcontext.h"

namespace {
struct ScreenScale {
    float value = 0.0f;
};
} // namespace

// A reference into the application context, not a variable of its own: whoever sets it changes the
// shared ScreenScale, which starts at 0.
float& g_screenScale = AppContext().Part<ScreenScale>().value;

namespace {

// The class library's date number: days since 30 December 1899.
double DayNumber(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

// One row of the section tables below. FillRegisterBody copies all five numbers; FillTemplateBody
// sets val4 to 0 itself, so a val4 entered in its table has no effect.
struct SectionText {
    uint16_t kind;
    const char16_t* name;
    const char16_t* text;
    uint16_t val0, val1, val2, val3, val4;
};

// Sets just the first four numbers; val4 and val5 remain the caller's business.
void SetFormat(CPun& header, uint16_t val0, uint16_t val1, uint16_t val2, uint16_t val3)
{
    header.val0 = val0;
    header.val1 = val1;
    header.val2 = val2;
    header.val3 = val3;
}

// Appends four sections in a fixed order: the page setup with six paragraphs, one section with a
// single paragraph, one with three, and one without paragraphs whose real1 is -1. It expects an
// empty tree, as it appends without clearing.
void FillPageSetup(CShell& settings, const ProgramProfile& profile)
{
    CRaz& page = *settings.sections.Add();
    CPun& h = page.header;
    h.text1 = profile.newPageSetupName;
    h.text2 = profile.newPageSetupFace;
    h.text3 = profile.newPageSetupFace;
    h.real1 = 210;
    h.val0 = 297;
    // Three values come from the program's profile, while val5 is the same for all programs. val1
    // is not set and keeps what Add gave it.
    h.val2 = profile.newTemplateMargins[0];
    h.val3 = profile.newTemplateMargins[1];
    h.val4 = profile.newTemplateMargins[2];
    h.val5 = 19;

    // The paragraphs must exist before they are reached by index below; the first two are filled,
    // the other four stay as Add made them.
    for (int i = 0; i < 6; ++i)
        page.paragraphs.Add();
    CPun& header = page.paragraphs[0].header; // header on every page
    header.text2 = QStringLiteral("{номер страницы}");
    header.text3 = QStringLiteral("Arial");
    header.val0 = 8;
    header.val4 = 3;
    header.number = 0;
    CPun& footerFont = page.paragraphs[1].header; // first-page header; footer font
    footerFont.text3 = QStringLiteral("Arial");
    footerFont.val0 = 8;
    footerFont.val4 = 12;
    footerFont.number = 0;

    settings.sections.Add()->paragraphs.Add();
    CRaz& insertVariable = *settings.sections.Add();
    for (int i = 0; i < 3; ++i)
        insertVariable.paragraphs.Add();
    settings.sections.Add()->header.real1 = -1;
}

void FillQuestionPage(CShell& dialog, const ProgramProfile& profile)
{
    CRaz& page = *dialog.sections.Add();
    page.header.text1 = QStringLiteral("Новый диалог");
    page.header.text3 = profile.newQuestionPageFace;
    // The condition groups as (flag and scale) ? 9 : 8. With the profile flag set, a scale of 1.0
    // or the initial 0 gives 9 and 1.25 gives 8; without the flag it is 8 at any scale.
    page.header.val0 = profile.newQuestionSizeByScreen && g_screenScale <= 1.0f ? 9 : 8;
    page.header.real1 = 500;
    page.header.val5 = 150;
    CPun& variable = page.paragraphs.Add()->header;
    variable.kind = 0;
    variable.text1 = QStringLiteral("новая переменная");
    variable.text3 = QStringLiteral("Новые данные");
}

void FillCardFields(CShell& dialog, const ProgramProfile& profile)
{
    // InitNewTemplate has already put a question page into this tree; without the clearing, the
    // card page would come second, behind it.
    dialog.sections.RemoveAll();
    CRaz& page = *dialog.sections.Add();
    // Thirty paragraphs are made and the first five filled from the table; the other 25 stay
    // blank.
    for (int i = 0; i < 30; ++i)
        page.paragraphs.Add();
    struct Field {
        uint16_t kind;
        const char16_t* name;
        const char16_t* textA;
        const char16_t* textB;
    };
    static const Field fields[] = {
        {3, u"№", u"{номер документа}", u"{номер документа}"},
        {1, u"Дата", u"{дата документа}", u"{дата составления}"},
        {2, u"Документ", u"{название документа}", u"{название документа}"},
        {0, u"Субъект", u"{если тип2 = \"предприятие\" то юрлицо2 иначе физлицо2}",
         u"{если тип2 < \"юр\" то юрлицо2 иначе: физлицо2}"},
        {0, u"Примечание", u"", u""},
    };
    // The bound repeats the number of table rows, so a row added to the table needs this number
    // raised too.
    for (int i = 0; i < 5; ++i) {
        CPun& h = page.paragraphs[i].header;
        h.kind = fields[i].kind;
        h.flag = 1;
        h.text1 = QString::fromUtf16(fields[i].name);
        // Programs that file in binders take textB: the "Дата" field then reads "{дата
        // составления}" instead of "{дата документа}".
        h.text2 = QString::fromUtf16(profile.filesInBinders ? fields[i].textB : fields[i].textA);
    }
}

void FillTemplateBody(CShell& body, const ProgramProfile& profile)
{
    static const SectionText sections[] = {
        {0, u"Заголовок", u"{название документа = \"новый документ\"}\nТЕКСТ", 13, 0, 1, 1, 0},
        {1, u"Основной текст", u"", 11, 0, 0, 3, 0},
        {0, u"Подпись", u"Текст", 11, 1, 0, 0, 0},
    };
    for (const SectionText& s : sections) {
        CPun& h = body.sections.Add()->header;
        h.kind = s.kind;
        h.flag = 1;
        h.text1 = QString::fromUtf16(s.name);
        h.text2 = QString::fromUtf16(s.text);
        h.text3 = QStringLiteral("Times New Roman");
        SetFormat(h, s.val0, s.val1, s.val2, s.val3);
        h.val4 = 0;
        h.val5 = 0;
        h.real1 = 640;
        h.real2 = 0;
    }

    // Index 1 is the "Основной текст" row of the table above, so reordering the rows would hang
    // the clause group under another section.
    CPar& group = *body.sections[1].paragraphs.Add();
    group.header.flag = 1;
    group.header.text1 = QStringLiteral("Группа пунктов");
    group.header.text3 = QStringLiteral("Times New Roman");
    SetFormat(group.header, 12, 0, 1, 1);
    group.header.real1 = 640;

    // The sample clause sits one level deeper, as an item of the group, so a new template starts
    // with a complete section, group and clause chain.
    CPun& clause = *group.items.Add();
    clause.flag = 1;
    clause.text1 = profile.newClauseCaption;
    clause.text2 = QStringLiteral("Текст");
    clause.text3 = QStringLiteral("Times New Roman");
    SetFormat(clause, 11, 0, 0, 3);
    clause.real1 = 640;
    clause.real2 = profile.newClauseIndent;
}

void FillRegisterBody(CShell& body)
{
    static const SectionText sections[] = {
        {0, u"Заголовок", u"ЖУРНАЛ", 11, 0, 1, 1, 0},
        {0, u"Период журнала", u"{период журнала}", 10, 0, 1, 1, 0},
        {1, u"Таблица журнала", u"{таблица журнала}", 9, 0, 0, 3, 5},
        {0, u"Строка количества", u"Всего документов: {количество записей}", 9, 1, 0, 0, 5},
    };
    for (const SectionText& s : sections) {
        CPun& h = body.sections.Add()->header;
        h.kind = s.kind;
        h.flag = 1;
        h.text1 = QString::fromUtf16(s.name);
        h.text2 = QString::fromUtf16(s.text);
        h.text3 = QStringLiteral("Tahoma");
        SetFormat(h, s.val0, s.val1, s.val2, s.val3);
        // Unlike the template body, val4 is taken from the table here: 5 for the last two rows, 0
        // for the first two.
        h.val4 = s.val4;
        h.val5 = 0;
        h.real1 = 640;
        h.real2 = 0;
    }
}

} // namespace

// Turns this object into a fresh document of the given kind. The kind is settled first: without a
// register, kind 1 becomes 3, for example. Then all old content is dropped by assigning an empty
// CBody, which must precede the Fill functions because most of them append to the trees.
void CBody::InitNewTemplate(int kind, const QDate& today)
{
    const ProgramProfile& profile = CurrentProfile();
    // Without a register only templates, binder pages and archived texts are made.
    if (!profile.keepsRegister && kind != 0 && kind != 2 && kind != 3)
        kind = 3;

    *this = CBody();
    versionTag = QStringLiteral("ADF4.0");

    CPun& root = settingsTree.header;
    root.kind = uint16_t(kind);
    root.number = 1;
    root.val2 = profile.keepsRegister ? 1 : 0; // the register page lists supplementary records
    root.val5 = 1;
    // The period is the whole calendar year of today: any day in 2024 gives 45292 (1 January) and
    // 45657 (31 December).
    root.real1 = DayNumber(QDate(today.year(), 1, 1));
    root.real2 = DayNumber(QDate(today.year(), 12, 31));

    FillPageSetup(settingsTree, profile);
    FillQuestionPage(dialogTree, profile);

    // Kind 3 keeps the question page and gets a text body. Every other kind has that page replaced
    // by card fields, and kind 2 gets the register body as well.
    if (kind == 3)
        FillTemplateBody(bodyTree, profile);
    else
        FillCardFields(dialogTree, profile);
    if (kind == 2)
        FillRegisterBody(bodyTree);
}
