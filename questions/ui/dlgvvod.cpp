#include "questions/ui/dlgvvod.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CDlgVvod::CDlgVvod(const QString& name_, const QString& prompt_, const QString& variants_,
                   const QString& hideCondition_, int type_, int lines_, const QString& recordTable_, int listOnly_,
                   int inRecordDialog_, CShell* pages_, CPar* record_, QWidget* parent)
    : QDialog(parent),
      name(name_),
      openedName(name_),
      prompt(prompt_),
      variants(variants_),
      hideCondition(hideCondition_),
      type(type_),
      lines(lines_),
      recordTable(recordTable_),
      listOnly(listOnly_),
      inRecordDialog(inRecordDialog_),
      pages(pages_),
      record(record_)
{
    setWindowTitle(QStringLiteral("Определение переменной"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(buttons);
}

CDlgVvod::~CDlgVvod() = default;
