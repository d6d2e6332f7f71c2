#pragma once
// Generated records for the page benchmarks: register and binder records as a
// user keeps them for years, each with the stored text of its document (an
// HTML contract of about 11 KB), so that a page pays for what it reads.
#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/database.h"
#include "platform/oledate.h"

namespace benchdata {

// The stored text of document `id`: a contract of 27 clauses in DIV
// blocks, about 11 KB of UTF-8, different for every record.
inline QString DocumentText(int id)
{
    static const char* const kClauses[] = {
        "Поставщик обязуется передать в собственность Покупателя товар, а Покупатель обязуется принять "
        "этот товар и уплатить за него определённую денежную сумму в порядке и сроки, установленные договором.",
        "Цена товара устанавливается в рублях Российской Федерации и включает налог на добавленную стоимость, "
        "стоимость упаковки, маркировки и доставки товара до склада Покупателя.",
        "Оплата производится путём перечисления денежных средств на расчётный счёт Поставщика в течение "
        "десяти банковских дней с момента получения счёта и товарной накладной.",
        "Право собственности на товар и риск его случайной гибели переходят к Покупателю с момента подписания "
        "сторонами товарной накладной в месте передачи товара.",
        "За просрочку исполнения обязательств виновная сторона уплачивает другой стороне неустойку в размере "
        "одной десятой процента от суммы неисполненного обязательства за каждый день просрочки.",
        "Споры, возникающие при исполнении договора, разрешаются путём переговоров, а при недостижении согласия "
        "передаются на рассмотрение в арбитражный суд по месту нахождения ответчика.",
    };
    constexpr int kClauseCount = int(sizeof(kClauses) / sizeof(kClauses[0]));
    QString text;
    text.reserve(5000);
    text += QStringLiteral("<DIV ALIGN=\"center\"><B>ДОГОВОР ПОСТАВКИ № %1</B></DIV>").arg(id);
    for (int i = 0; i < 27; ++i) {
        text += QStringLiteral("<DIV STYLE=\"text-indent:1cm;text-align:justify\">%1.%2. ")
                    .arg(i / 6 + 1)
                    .arg(i % 6 + 1);
        text += QString::fromUtf8(kClauses[(i + id) % kClauseCount]);
        text += QStringLiteral(" Партия № %1.</DIV>").arg(id * 27 + i);
    }
    return text;
}

// The first day of the records' dates.
inline QDate FirstDay() { return QDate(2024, 1, 1); }

// The values of register record `id` for an INSERT of the columns of
// kRegisterInsertColumns: two contracts, then a supplementary agreement of
// the second, and so on, dated over 2024; every second contract on control.
constexpr const char* kRegisterInsertColumns =
    "BookID, Number, NumberS, Date, KontragentID, Kontragent, Name, Status, Predmet, Price, Deb, Cred, "
    "Date_contr, Form_rasch, Otv, Body, NF, Temp_contr, Choice, m_Order, vtorDate, vtorNum";
constexpr int kRegisterInsertColumnCount = 22;

struct RegisterRowMaker {
    int mainId = 0;
    int mainNumber = 0;
    double mainDate = 0;

    QVariantList Next(int id)
    {
        const bool supplement = id % 3 == 0;
        if (!supplement) {
            mainId = id;
            mainNumber = id;
            mainDate = OleDateFromDate(FirstDay().addDays(id % 366)).value_or(0);
        }
        const bool onControl = !supplement && id % 2 == 0;
        return QVariantList{
            id,
            mainNumber,
            QString::number(mainNumber),
            mainDate,
            supplement ? mainId : 0,
            QStringLiteral("ООО «Ромашка %1»").arg(id % 97),
            supplement ? QStringLiteral("Дополнительное соглашение") : QStringLiteral("Договор поставки"),
            supplement ? QStringLiteral("договор № %1 от 05.03.2024 г.").arg(mainNumber) : QStringLiteral("Поставщик"),
            QStringLiteral("Поставка труб, партия %1").arg(id),
            1000 + id * 37,
            id % 500,
            id % 300,
            mainDate + 180,
            QStringLiteral("безналичный расчет"),
            QStringLiteral("Иванов И. И."),
            DocumentText(id),
            QStringLiteral("&nbsp;"),
            onControl ? QVariant(mainDate + 30 + id % 400) : QVariant(),
            onControl ? 1 : 0,
            onControl ? QStringLiteral("Проверить оплату по договору № %1").arg(mainNumber) : QString(),
            supplement ? mainDate + 10 : 0,
            supplement ? QStringLiteral("%1/1").arg(mainNumber) : QStringLiteral("&nbsp;"),
        };
    }
};

// Inserts `count` rows into `quotedTable` of the open database in one
// transaction: "INSERT INTO table (columns) VALUES (?, …)" with the values
// that row(id) gives for id 1 to count.
template <typename RowFunction>
bool InsertRows(CDaoDatabase& db, const QString& quotedTable, const char* columns, int columnCount, int count,
                RowFunction row)
{
    QString marks = QStringLiteral("?");
    for (int i = 1; i < columnCount; ++i)
        marks += QStringLiteral(", ?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quotedTable, QString::fromLatin1(columns), marks);
    if (!db.BeginImmediate())
        return false;
    for (int id = 1; id <= count; ++id) {
        if (!db.Execute(insert, row(id)))
            return false;
    }
    return db.Commit();
}

} // namespace benchdata
