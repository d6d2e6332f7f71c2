// Qt's own file dialog as the programs show it: the file system's type names in
// Russian and columns that hold their header and their values; the template and
// picture choosers' filters.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "model/choosefile.h"
#include "model/ui/filedialogfit.h"
#include "platform/qttranslations.h"

// Runs Qt's own file dialog over temporary folders with known contents, first built directly and
// then through ChooseTemplateOrPictureFile, and checks what the user would see in it. Translations
// and column fitting are installed before the first dialog is created. QFileSystemModel reads a
// folder in the background, so the checks that depend on its rows wait and repeat instead of
// looking once. In the second test a callback examines the modal chooser, enters a name and
// presses Return, which gives the blocked call its result.
TEST(FileDialogUiTest, TypesAreRussianAndColumnsFit)
{
    ASSERT_TRUE(InstallQtTranslations());
    InstallFileDialogFit();
    const QString folder = testenv::MakeTempFolder(QStringLiteral("filedialog"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Договоры поставки")));
    QFile file(folder + QStringLiteral("Договор возмездного оказания услуг.adf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The six-digit size gives the size column a real value to hold, beside the long file name in
    // the first column.
    file.write(QByteArray(123456, 'x'));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Выбор шаблона"), folder);
    // A native dialog would have no Qt tree view or file system model to find below, so this
    // option is set before the dialog is shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(QDir::cleanPath(folder));
    // One folder and one file make two rows. Until both have arrived, the type and width checks
    // would have nothing to read.
    ASSERT_TRUE(uitest::WaitUntil([&] { return model->rowCount(root) == 2; }));

    const QModelIndex subfolder = model->index(folder + QStringLiteral("Договоры поставки"));
    // In this model column 2 holds the type and column 3 the date of change.
    EXPECT_EQ(model->index(subfolder.row(), 2, root).data().toString(), QStringLiteral("Папка"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Дата изменения"));

    // Every column but the name shows its header and its values whole.
    QHeaderView* header = view->header();
    const QFontMetrics headerMetrics = header->fontMetrics();
    const QFontMetrics metrics = view->fontMetrics();
    auto fits = [&] {
        // Column 0, the name, is left out because a long name may be cut. It only has to keep the
        // width of four average characters, which is checked at the end.
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int width = header->sectionSize(column);
            // A text exactly as wide as its column counts as cut, so the column must be wider than
            // the text by at least a pixel.
            if (headerMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) >= width)
                return false;
            for (int row = 0; row < model->rowCount(root); ++row)
                if (metrics.horizontalAdvance(model->index(row, column, root).data().toString()) >= width)
                    return false;
        }
        return true;
    };
    // The widths may settle only after the rows have arrived, so the whole test is repeated until
    // it passes or time runs out.
    EXPECT_TRUE(uitest::WaitUntil(fits));
    EXPECT_GE(header->sectionSize(0), metrics.averageCharWidth() * 4);
}

// The template and picture choosers show their filter as written and offer the
// files of every letter case that it names, and only those.
TEST(FileDialogUiTest, ChoosersShowTheirFilterAndMatchAnyLetterCase)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("choosefile"));
    // The names mix letter cases and types. The last one, "png", has no dot and must not pass as a
    // picture.
    for (const QString name : {QStringLiteral("Фото.png"), QStringLiteral("СКАН.JPG"), QStringLiteral("logo.Gif"),
                               QStringLiteral("схема.bmp"), QStringLiteral("Договор.adf"), QStringLiteral("АКТ.ADF"),
                               QStringLiteral("заметки.txt"), QStringLiteral("png")}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    struct Case {
        int kind;
        QString title;
        QString filter;
        QStringList offered; // sorted
        QString chosen;
    };
    // The offered names stand in the order that sort() gives by character code: Latin letters
    // first, then Cyrillic capitals, then small Cyrillic letters. That puts "схема.bmp" after
    // "Фото.png".
    const Case cases[] = {
        {2, QStringLiteral("Выбор изображения"), QStringLiteral("Файлы изображений (*.bmp, *.jpg, *.gif, *.png)"),
         {QStringLiteral("logo.Gif"), QStringLiteral("СКАН.JPG"), QStringLiteral("Фото.png"), QStringLiteral("схема.bmp")},
         QStringLiteral("СКАН.JPG")},
        {1, QStringLiteral("Выбор шаблона"), QStringLiteral("Шаблоны документов (*.adf)"),
         {QStringLiteral("АКТ.ADF"), QStringLiteral("Договор.adf")}, QStringLiteral("АКТ.ADF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QString chosen;
        uitest::WithModal([&] { chosen = ChooseTemplateOrPictureFile(nullptr, c.kind, folder); },
                          [&](QWidget* modal) {
                              // A failed ASSERT leaves the callback early with the chooser still
                              // open, and the call that waits for it would not return. The guard
                              // closes it then, and does nothing when Return has already done so.
                              const auto closer = qScopeGuard([modal] {
                                  if (modal->isVisible())
                                      modal->close();
                              });
                              auto* dialog = qobject_cast<QFileDialog*>(modal);
                              ASSERT_NE(dialog, nullptr);
                              EXPECT_EQ(dialog->windowTitle(), c.title);
                              auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                              ASSERT_NE(types, nullptr);
                              EXPECT_EQ(types->count(), 1);
                              EXPECT_EQ(types->currentText(), c.filter);
                              auto* model = dialog->findChild<QFileSystemModel*>();
                              ASSERT_NE(model, nullptr);
                              const QModelIndex root = model->index(QDir::cleanPath(folder));
                              QStringList offered;
                              // The list is built anew at each attempt, so names do not pile up,
                              // and after a timeout it holds the last state for the failure text.
                              auto listed = [&] {
                                  offered.clear();
                                  for (int row = 0; row < model->rowCount(root); ++row) {
                                      const QModelIndex index = model->index(row, 0, root);
                                      // Files that the filter rejects can stay in the model as
                                      // disabled rows, so only enabled rows count as offered.
                                      if (model->flags(index) & Qt::ItemIsEnabled)
                                          offered.append(index.data().toString());
                                  }
                                  offered.sort();
                                  return offered == c.offered;
                              };
                              EXPECT_TRUE(uitest::WaitUntil(listed, 5000)) << uitest::S(offered.join(u'|'));
                              auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                              ASSERT_NE(name, nullptr);
                              name->setText(c.chosen);
                              // Return in the name field accepts the dialog, as a user would, and
                              // lets the waiting call hand back the path.
                              QTest::keyClick(name, Qt::Key_Return);
                          });
        // The folder already ends in a slash, so adding the name gives the full path.
        EXPECT_EQ(chosen, folder + c.chosen);
    }
}
