// The page set-up as the ".HEADERFOOTERI" line and back.
#include <gtest/gtest.h>

#include "document/tervikdoc.h"

namespace {

// Keys in the order in which FormatHeaderFooterStyle writes them, which the last test depends on.
// The colon belongs to the key, as it does in the calls to GetHeaderFooterValue, and a key added
// to the line has to be added here at the same place.
const char* const kKeys[] = {
    "pageWidthi:",     "pageHeighti:",    "marginTopi:",     "marginLefti:",    "marginBottomi:",  "marginRighti:",
    "headerFacei:",    "headerSizei:",    "headerTopi:",     "headerSepi:",     "headerComLi:",    "headerComCi:",
    "headerComRi:",    "headerFirstOni:", "headerFirstLi:",  "headerFirstCi:",  "headerFirstRi:",  "headerEvenOni:",
    "headerEvenLi:",   "headerEvenCi:",   "headerEvenRi:",   "footerFacei:",    "footerBottomi:",  "footerSizei:",
    "footerSepi:",     "footerComLi:",    "footerComCi:",    "footerComRi:",    "footerFirstOni:", "footerFirstLi:",
    "footerFirstCi:",  "footerFirstRi:",  "footerEvenOni:",  "footerEvenLi:",   "footerEvenCi:",   "footerEvenRi:",
};

// Gives the document a first section with six paragraphs, the shape that ReadHeaderFooterStyle
// accepts as an existing page set-up. The returned reference points into the document, so changes
// made through it are what the writer sees, and it must not outlive doc.
CRaz& AddSetup(CTervikDoc& doc)
{
    CRaz& setup = *doc.body.settingsTree.sections.Add();
    for (int i = 0; i < 6; ++i)
        setup.paragraphs.Add();
    return setup;
}

// Every field of the page set-up that the line carries.
void ExpectSameSetup(const CRaz& a, const CRaz& b)
{
    EXPECT_EQ(a.header.real1, b.header.real1);
    EXPECT_EQ(a.header.val0, b.header.val0);
    EXPECT_EQ(a.header.val2, b.header.val2);
    EXPECT_EQ(a.header.val3, b.header.val3);
    EXPECT_EQ(a.header.val4, b.header.val4);
    EXPECT_EQ(a.header.val5, b.header.val5);
    // The paragraphs carry two layouts at once. Texts and switches use all six, with the
    // first-page footer switch in paragraph 4, while the font and distance fields use only 0 for
    // the header and 1 for the footer.
    for (int i = 0; i < 6; ++i) {
        const CPun& x = a.paragraphs[i].header;
        const CPun& y = b.paragraphs[i].header;
        EXPECT_EQ(x.text1, y.text1) << i;
        EXPECT_EQ(x.text2, y.text2) << i;
        EXPECT_EQ(x.text5, y.text5) << i;
        // The line has four switches, for first and even pages of header and footer. Paragraphs 0
        // and 3 have no key for theirs, so a flag set there is lost on the way and can't be
        // compared.
        if (i == 1 || i == 2 || i == 4 || i == 5) {
            EXPECT_EQ(x.flag, y.flag) << i;
        }
        // Face, size, distance from the edge and separator exist once for the header and once for
        // the footer, so the other four paragraphs have nothing to compare.
        if (i < 2) {
            EXPECT_EQ(x.text3, y.text3) << i;
            EXPECT_EQ(x.val0, y.val0) << i;
            EXPECT_EQ(x.val4, y.val4) << i;
            EXPECT_EQ(x.number, y.number) << i;
        }
    }
}

} // namespace

TEST(HeaderFooterStyle, EmptySetupGivesTheDefaults)
{
    CTervikDoc doc;
    AddSetup(doc);
    EXPECT_EQ(doc.FormatHeaderFooterStyle(),
              QStringLiteral(".HEADERFOOTERI { pageWidthi:210; pageHeighti:297; marginTopi:10; marginLefti:19; "
                             "marginBottomi:12; marginRighti:12; headerFacei:Arial; headerSizei:8; headerTopi:3; "
                             "headerSepi:0; headerComLi:; headerComCi:; headerComRi:; headerFirstOni:0; "
                             "headerFirstLi:; headerFirstCi:; headerFirstRi:; headerEvenOni:0; headerEvenLi:; "
                             "headerEvenCi:; headerEvenRi:; footerFacei:Arial; footerBottomi:6; footerSizei:8; "
                             "footerSepi:0; footerComLi:; footerComCi:; footerComRi:; footerFirstOni:0; "
                             "footerFirstLi:; footerFirstCi:; footerFirstRi:; footerEvenOni:0; footerEvenLi:; "
                             "footerEvenCi:; footerEvenRi:; }\r\n"));
    // A document without any page set-up writes the same line.
    CTervikDoc bare;
    EXPECT_EQ(bare.FormatHeaderFooterStyle(), doc.FormatHeaderFooterStyle());
}

// A value out of range falls back to the default and isn't moved to the nearest limit: a width of
// 1200 is written as 210, not 1000. Each case changes one field of a fresh set-up.
TEST(HeaderFooterStyle, WriterLimits)
{
    struct Case {
        const char* name;
        void (*set)(CRaz&);
        // The closing "; " makes the match exact: "pageWidthi:148; " is not found in a line that
        // holds 148.9 or 1480.
        const char* expected;
    };
    const Case cases[] = {
        {"width truncated", [](CRaz& s) { s.header.real1 = 148.9; }, "pageWidthi:148; "},
        {"width above 1000", [](CRaz& s) { s.header.real1 = 1200; }, "pageWidthi:210; "},
        {"width below 1", [](CRaz& s) { s.header.real1 = 0.5; }, "pageWidthi:210; "},
        {"height 1000 kept", [](CRaz& s) { s.header.val0 = 1000; }, "pageHeighti:1000; "},
        {"header size 72", [](CRaz& s) { s.paragraphs[0].header.val0 = 72; }, "headerSizei:8; "},
        {"header size 64 kept", [](CRaz& s) { s.paragraphs[0].header.val0 = 64; }, "headerSizei:64; "},
        {"header distance 101", [](CRaz& s) { s.paragraphs[0].header.val4 = 101; }, "headerTopi:3; "},
        {"separator 2", [](CRaz& s) { s.paragraphs[0].header.number = 2; }, "headerSepi:0; "},
        {"footer font in paragraph 1", [](CRaz& s) { s.paragraphs[1].header.text3 = QStringLiteral("Tahoma"); },
         "footerFacei:Tahoma; "},
        {"first-page switch", [](CRaz& s) { s.paragraphs[4].header.flag = 1; }, "footerFirstOni:1; "},
    };
    for (const Case& c : cases) {
        CTervikDoc doc;
        c.set(AddSetup(doc));
        EXPECT_TRUE(doc.FormatHeaderFooterStyle().contains(QString::fromUtf8(c.expected))) << c.name;
    }
}

TEST(HeaderFooterStyle, TextsRoundTripWhateverTheyHold)
{
    CTervikDoc source;
    CRaz& setup = AddSetup(source);
    setup.header.real1 = 200;
    setup.header.val0 = 280;
    setup.header.val2 = 14;
    setup.header.val3 = 16;
    setup.header.val4 = 18;
    setup.header.val5 = 25;
    // Each text would break the line if written raw. "footerComRi:" lands in a header text ahead
    // of the real key, and the reader takes the first occurrence. "100%3B" would come back as
    // "100;" unless the percent sign is itself encoded.
    const QString hostile[] = {
        QStringLiteral("Страница {номер страницы}; из {всего страниц}"),
        QStringLiteral("footerComRi:подменено"),
        QStringLiteral("50% и 100%3B"),
        QStringLiteral("две\r\nстроки"),
        QStringLiteral("<DIV>не тело</DIV>"),
        QStringLiteral("текст;"),
        QStringLiteral(".HEADERFOOTERI { x"),
    };
    // Runs on across the paragraphs, so 18 slots share 7 texts: paragraph 0 gets texts 0, 1, 2,
    // paragraph 1 gets 3, 4, 5, and paragraph 2 gets 6, 0, 1.
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        CPun& line = setup.paragraphs[i].header;
        line.text1 = hostile[n++ % 7];
        line.text2 = hostile[n++ % 7];
        line.text5 = hostile[n++ % 7];
        line.flag = uint16_t(i % 2);
    }
    setup.paragraphs[0].header.text3 = QStringLiteral("Times; New: Roman");
    setup.paragraphs[0].header.val0 = 11;
    setup.paragraphs[0].header.val4 = 5;
    setup.paragraphs[0].header.number = 1;
    setup.paragraphs[1].header.text3 = QStringLiteral("Verdana");
    setup.paragraphs[1].header.val0 = 9;
    setup.paragraphs[1].header.val4 = 7;
    setup.paragraphs[1].header.number = 1;

    const QString line = source.FormatHeaderFooterStyle();
    // The only line feed is the one that ends the rule; the line break inside a text has to be
    // encoded.
    EXPECT_EQ(line.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(line.endsWith(QStringLiteral("; }\r\n")));
    EXPECT_FALSE(line.contains(QStringLiteral("<DIV")));
    // One separator for each of the 36 keys. A raw "; " from the first text or from the font name
    // "Times; New: Roman" would raise the count.
    EXPECT_EQ(line.count(QStringLiteral("; ")), 36);

    // The head of a stored text, as the text-edit mode keeps it.
    CTervikDoc target;
    target.m_strPageHead = line + QStringLiteral("<HTML><BODY>");
    target.ReadHeaderFooterStyle();
    // Stops the test here if no section was built, since the next line indexes the first one.
    ASSERT_EQ(target.body.settingsTree.GetCount(), 1);
    ExpectSameSetup(target.body.settingsTree.sections[0], setup);
    // Writing again gives the identical line because every number set above lies within the
    // writer's limits.
    EXPECT_EQ(target.FormatHeaderFooterStyle(), line);
}

TEST(HeaderFooterStyle, WriterAndReaderAgreeOnTheDefaults)
{
    CTervikDoc writer;
    AddSetup(writer);
    CTervikDoc reader;
    reader.m_strPageHead = writer.FormatHeaderFooterStyle();
    reader.ReadHeaderFooterStyle();
    // The reader builds a full set-up even when the head holds no rule, so both documents must
    // pass the same checks.
    CTervikDoc rebuilt; // without a rule at all
    rebuilt.ReadHeaderFooterStyle();
    for (CTervikDoc* doc : {&reader, &rebuilt}) {
        const CRaz& setup = doc->body.settingsTree.sections[0];
        EXPECT_EQ(setup.header.real1, 210);
        EXPECT_EQ(setup.header.val0, 297);
        EXPECT_EQ(setup.header.val5, 19);
        EXPECT_EQ(setup.header.val4, 10);
        EXPECT_EQ(setup.header.val2, 12);
        EXPECT_EQ(setup.header.val3, 12);
        EXPECT_EQ(setup.header.kind, 0);
        EXPECT_EQ(setup.paragraphs[0].header.text3, QStringLiteral("Arial"));
        EXPECT_EQ(setup.paragraphs[0].header.val0, 8);
        EXPECT_EQ(setup.paragraphs[0].header.val4, 3);
        EXPECT_EQ(setup.paragraphs[1].header.text3, QStringLiteral("Arial"));
        EXPECT_EQ(setup.paragraphs[1].header.val0, 8);
        EXPECT_EQ(setup.paragraphs[1].header.val4, 6);
        EXPECT_EQ(setup.paragraphs[0].header.number, 0);
        EXPECT_TRUE(setup.paragraphs[3].header.text2.isEmpty());
        EXPECT_EQ(doc->FormatHeaderFooterStyle(), reader.m_strPageHead);
    }
}

// Limits apply on writing only. The reader stores 1500 and 72 as they stand, although the writer
// would put 210 and 8 in their place.
TEST(HeaderFooterStyle, ReaderKeepsWhatTheWriterWouldLimit)
{
    CTervikDoc doc;
    doc.m_strPageHead = QStringLiteral(".HEADERFOOTERI { pageWidthi:1500; headerSizei:72; footerBottomi:0; }");
    doc.ReadHeaderFooterStyle();
    const CRaz& setup = doc.body.settingsTree.sections[0];
    EXPECT_EQ(setup.header.real1, 1500);
    EXPECT_EQ(setup.paragraphs[0].header.val0, 72);
    EXPECT_EQ(setup.paragraphs[1].header.val4, 6); // 0 counts as missing
}

TEST(HeaderFooterStyle, AnExistingSetupIsNotReplaced)
{
    CTervikDoc doc;
    CRaz& setup = AddSetup(doc);
    setup.header.real1 = 100;
    doc.m_strPageHead = QStringLiteral(".HEADERFOOTERI { pageWidthi:300; }");
    doc.ReadHeaderFooterStyle();
    // The set-up already in the document wins: its width stays 100 and the 300 in the head is
    // ignored.
    EXPECT_EQ(doc.body.settingsTree.GetCount(), 1);
    EXPECT_EQ(doc.body.settingsTree.sections[0].header.real1, 100);

    // A first section with one paragraph is not a page set-up: one goes in front.
    CTervikDoc other;
    other.body.settingsTree.sections.Add()->paragraphs.Add();
    other.m_strPageHead = doc.m_strPageHead;
    other.ReadHeaderFooterStyle();
    // The new set-up becomes section 0 and the old section moves to index 1.
    EXPECT_EQ(other.body.settingsTree.GetCount(), 2);
    EXPECT_EQ(other.body.settingsTree.sections[0].header.real1, 300);
}

TEST(HeaderFooterStyle, ReadingSingleKeys)
{
    CTervikDoc doc;
    struct Case {
        const char* head;
        const char* key;
        const char* value;
        int number;
    };
    // The search starts at the rule name, so a key before it is skipped, and a value without its
    // closing semicolon counts as missing. Text keeps a leading space, while the number skips it
    // and stops at the first non-digit: " -5x" gives -5. A percent sign that starts no code stays
    // as it is. Missing and empty values both give the number 0.
    const Case cases[] = {
        {".HEADERFOOTERI { a:1; footerEvenRi:конец; }", "footerEvenRi:", "конец", 0},
        {".HEADERFOOTERI { a:1; footerEvenRi:конец;\r\n", "footerEvenRi:", "конец", 0},
        {".HEADERFOOTERI { a:1; footerEvenRi:конец", "footerEvenRi:", "", 0},
        {"headerSizei:9; .HEADERFOOTERI { headerSizei:12; }", "headerSizei:", "12", 12},
        {"headerSizei:9; }", "headerSizei:", "", 0},
        {".HEADERFOOTERI { pageWidthi: -5x; }", "pageWidthi:", " -5x", -5},
        {".HEADERFOOTERI { headerComLi:a%3Bb%3A%25; }", "headerComLi:", "a;b:%", 0},
        {".HEADERFOOTERI { headerComLi:100%; }", "headerComLi:", "100%", 100},
        {".HEADERFOOTERI { marginTopi:; }", "marginTopi:", "", 0},
        {".HEADERFOOTERI { marginTopi:1; }", "absent:", "", 0},
    };
    for (const Case& c : cases) {
        doc.m_strPageHead = QString::fromUtf8(c.head);
        EXPECT_EQ(doc.GetHeaderFooterValue(QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.head;
        EXPECT_EQ(doc.GetHeaderFooterNumber(QString::fromUtf8(c.key)), c.number) << c.head;
    }
}

TEST(HeaderFooterStyle, NoKeyIsFoundInsideAnother)
{
    // The reader takes the first occurrence of a key, so no key may hold another.
    for (const char* a : kKeys) {
        for (const char* b : kKeys) {
            // Compares pointers, not text, which is enough to skip an entry's comparison with
            // itself.
            if (a != b) {
                EXPECT_FALSE(QString::fromLatin1(a).contains(QString::fromLatin1(b))) << a << " " << b;
            }
        }
    }
    CTervikDoc doc;
    AddSetup(doc);
    const QString line = doc.FormatHeaderFooterStyle();
    qsizetype at = 0;
    for (const char* key : kKeys) {
        const qsizetype next = line.indexOf(QString::fromLatin1(key));
        // Each key must stand after the one before it. The first is found at 17, behind
        // ".HEADERFOOTERI { ", and the second at 33. A missing key gives -1 and fails in either
        // branch, as -1 is not greater than -1.
        EXPECT_GT(next, at == 0 ? -1 : at) << key;
        at = next;
    }
}
