// tervik-tool register add: registers a template as the registration card
// would, without the card's window.
//
//   add TEMPLATE.adf [--answers FILE.json] [--number TEXT] [--date TEXT] [--main ID]
//
// A file that holds no register (another database, or an owner table without
// the register's fields) is refused before anything is written. The template
// is opened as program A opens it, the answers are set as the question dialog
// sets them, its show/hide conditions evaluated again (a JSON object: variable
// name -> answer text, or -> {"text": T, "id": N} with N the variable's first
// double, as the database and contract pickers set it; an answer to no
// question, or to one that stays hidden, and a number question's answer that
// is no number, are refused with the name and the reason), the
// document is offered the next register number and composed, and a new card
// is prefilled from it: a main record, or with --main a supplementary record
// of the main record ID, whose registration data are set as the contract list
// sets them. --number and --date are typed into the card, which is then saved
// as its OK button saves it (a price that is no sum is refused with the
// reason, exit 3). Prints "BOOKID<TAB>NUMBER" (the number text of
// the record: NumberS, or vtorNum of a supplementary record; a tab, a line
// break or a backslash in it written as the listings write it, "\t", "\n",
// "\\"; --number itself refuses a control character). When the card's
// number is the offered next number and another registration took it in the
// meantime, the document is offered the new next number and registered again.
// When that line cannot be written after the record was stored, standard
// error says which record and number were stored (the exit status is 1).
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <vector>

#include "model/shell.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "register/registercard.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "composer/composer.h"
#include "fields/parser.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tools/addanswers.h"
#include "tools/cmd_register.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace register_command {

namespace {

int AddUsage()
{
    ToolErr(QString::fromUtf8(kUsage));
    return 2;
}

// Reads the answers file; false (with a message) when it cannot be read or is
// not an object of texts and {"text", "id"} objects.
bool ReadAddAnswers(const QString& path, QList<std::pair<QString, AddAnswer>>& answers)
{
    QByteArray json;
    QString why;
    if (!ReadToolInput(path, &json, &why, kMostToolInput, ToolInputKind::Text)) {
        ToolErr(QStringLiteral("tervik-tool: --answers: %1\n").arg(why));
        return false;
    }
    QString badAnswer, twice;
    if (ParseAddAnswers(json, answers, &badAnswer, &twice))
        return true;
    if (!twice.isEmpty())
        ToolErr(QStringLiteral("tervik-tool: the answers name one question twice, as \"%1\" and as \"%2\": give "
                               "it one answer\n")
                    .arg(twice, badAnswer));
    else if (badAnswer.isEmpty())
        ToolErr(QStringLiteral("tervik-tool: the answers \"%1\" are not a JSON object\n").arg(path));
    else
        ToolErr(QStringLiteral("tervik-tool: the answer \"%1\" is neither a text nor {\"text\", \"id\"}\n")
                    .arg(badAnswer));
    return false;
}

// The main record ID's number text and date, as the contract list hands them
// on; false when the register has no main record of that number.
bool ReadAddMainRecord(int id, QString& numberText, QDateTime& date)
{
    CDaoDatabase db;
    if (!OpenRegisterDb(db, true)) {
        ToolErr(QStringLiteral("tervik-tool: the register file does not open: %1\n").arg(db.LastError()));
        return false;
    }
    CDaoRecordset rs(&db);
    if (!db.HasTable(RegisterTableName(g_registerOwner))
        || !rs.Open(QStringLiteral("SELECT NumberS, Date FROM %1 WHERE BookID = ? AND (KontragentID = 0 OR "
                                   "KontragentID IS NULL)")
                        .arg(QuotedRegisterTable()),
                    {id})
        || rs.IsEOF()) {
        ToolErr(QStringLiteral("tervik-tool: the register has no main record %1\n").arg(id));
        return false;
    }
    numberText = rs.GetFieldText(0);
    const QVariant stored = rs.GetFieldValue(1);
    date = stored.isNull() || !stored.isValid() ? QDateTime()
                                                : DateTimeFromOleDate(stored.toDouble()).value_or(QDateTime());
    return true;
}

} // namespace

int Add(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args,
                      {{"--answers", ToolValue::File},
                       {"--number", ToolValue::Text},
                       {"--date", ToolValue::Text},
                       {"--main", ToolValue::Text}},
                      &read))
        return AddUsage();
    if (read.files.size() != 1 || read.files.first().isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool: add takes one template file, %1 given\n")
                    .arg(read.files.size() == 1 ? QStringLiteral("an empty name") : QString::number(read.files.size())));
        return AddUsage();
    }
    const QString templatePath = read.files.first();
    const QString answersPath = read.Value("--answers");
    const QString number = read.Value("--number");
    const QString dateText = read.Value("--date");
    const bool answersGiven = read.Has("--answers"), numberGiven = read.Has("--number"),
               dateGiven = read.Has("--date"), mainGiven = read.Has("--main");
    // The number is typed into the card's one line: a tab or a line break
    // (any control character) inside it is no part of a number, and would
    // break the line this command prints (blanks around it are not read).
    if (const char32_t refused = RegisterNumberRefusedCharacter(number); numberGiven && refused != 0) {
        ToolErr(QStringLiteral("tervik-tool: --number: a register number cannot hold a tab, a line break, a line or "
                               "paragraph separator or another control character (%1)\n")
                    .arg(RegisterCodePointName(refused)));
        return 2;
    }
    // A number of code points that show nothing would be stored empty.
    if (const char32_t invisible = RegisterNumberShowsNothing(number); numberGiven && invisible != 0) {
        ToolErr(QStringLiteral("tervik-tool: --number: the number shows nothing (%1): give a number, or no --number "
                               "for the register's next one\n")
                    .arg(RegisterCodePointName(invisible)));
        return 2;
    }
    int mainId = 0;
    if (mainGiven) {
        bool ok = false;
        mainId = read.Value("--main").toInt(&ok);
        if (!ok || mainId < 1) {
            ToolErr(QStringLiteral("tervik-tool: --main takes the ID of a main record (a whole number from 1), not "
                                   "\"%1\"\n")
                        .arg(read.Value("--main")));
            return AddUsage();
        }
    }

    QList<std::pair<QString, AddAnswer>> answers;
    if (answersGiven && !ReadAddAnswers(answersPath, answers))
        return 1;
    // A file that is no register is refused before anything is written to it
    // (the record, the owner's table or its reading index).
    {
        CDaoDatabase db;
        if (!OpenRegisterForTool(db))
            return 1;
    }

    // The data folders, settings, composer and register answers as program A
    // has them.
    PrepareProgramData();
    InstallComposer();
    InstallRegisterFieldServices();
    g_appState.openMode = 0;
    CTervikDoc document;
    if (!LoadToolTemplate(document, templatePath)) {
        // The document has reported why on standard error.
        return 1;
    }
    document.SetPathName(templatePath, false);
    QString refused, why;
    // A sum of money is held to what it is in kopecks, as its page holds it.
    CParser parser(&document);
    const auto statesAsMoney = [&parser](const QString& name) { return parser.StatesAsMoney(name); };
    if (!ApplyAddAnswers(document.body.dialogTree, answers, &refused, &why, statesAsMoney)
        || !StoredMoneyAnswersTaken(document.body.dialogTree, statesAsMoney, &refused, &why)) {
        ToolErr(QStringLiteral("tervik-tool: the answer \"%1\" is refused: %2\n").arg(refused, why));
        return 1;
    }
    if (mainGiven) {
        QString mainNumber;
        QDateTime mainDate;
        if (!ReadAddMainRecord(mainId, mainNumber, mainDate))
            return 3;
        document.SetRegistration(mainId, mainNumber, mainDate);
    }

    // The number offered is the register's next one as read now; another
    // workstation registering at the same moment may take it first. Then the card
    // refuses it without writing anything, and a card whose number is the offered
    // one is made again from the number that is next by then (the document is
    // composed again: its text shows the number). A number typed (--number) or
    // fixed by the template is not changed.
    constexpr int kAttempts = 30;
    for (int attempt = 1;; ++attempt) {
        document.SetNextRegisterNumber();
        document.ComposePageHtml(0);

        CRegisterCard card(&document, -1, mainGiven ? mainId : 0, kCardNormal);
        // What the card's window shows when it starts, and what the user types.
        card.endDateText = card.EndDateText();
        if (numberGiven)
            card.numberText = number;
        if (dateGiven)
            card.dateText = dateText;
        const bool offered = !numberGiven && card.numberText == document.registrationNumber;
        // What the card says while saving waits for the outcome: an attempt
        // that is tried again says nothing.
        // (Its questions are answered Yes, as the tool answers them.)
        std::vector<MessageRequest> said;
        MessageHandler printing = SetMessageHandler([&said](const MessageRequest& request) {
            said.push_back(request);
            const bool question = request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel;
            return question ? MsgReply::Yes : MsgReply::Ok;
        });
        const CardSaveOutcome outcome = card.Save();
        SetMessageHandler(std::move(printing));
        const bool again = outcome != CardSaveOutcome::Saved && offered && card.numberTaken && attempt < kAttempts;
        if (!again) {
            for (const MessageRequest& request : said)
                ToolErr(request.text + QLatin1Char('\n'));
        }
        if (outcome == CardSaveOutcome::Saved) {
            ToolOut(QStringLiteral("%1\t%2\n").arg(card.savedRecordId).arg(EscapeListText(card.numberText)));
            ToolOutFlush();
            // The record is stored whatever became of the line: a rerun would
            // store it again under the next number.
            if (!ToolOutWritten())
                ToolErr(QStringLiteral("tervik-tool: the record is stored: %1 under the number %2; its line "
                                       "could not be written\n")
                            .arg(card.savedRecordId)
                            .arg(card.numberText));
            return 0;
        }
        if (!again)
            return 3;
    }
}

} // namespace register_command
