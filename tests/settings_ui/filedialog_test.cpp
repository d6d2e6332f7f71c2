// Qt's own file dialog as the programs show it: the file system's type names in
// Russian and columns that hold their header and their values.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "common/uitest.h"
#include "model/ui/filedialogfit.h"
#include "platform/qttranslations.h"

TEST(FileDialogUiTest, TypesAreRussianAndColumnsFit)
{
    ASSERT_TRUE(InstallQtTranslations());
    InstallFileDialogFit();
    const QString folder = testenv::MakeTempFolder(QStringLiteral("filedialog"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Договоры поставки")));
    QFile file(folder + QStringLiteral("Договор возмездного оказания услуг.adf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(123456, 'x'));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Выбор шаблона"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(QDir::cleanPath(folder));
    ASSERT_TRUE(uitest::WaitUntil([&] { return model->rowCount(root) == 2; }));

    const QModelIndex subfolder = model->index(folder + QStringLiteral("Договоры поставки"));
    EXPECT_EQ(model->index(subfolder.row(), 2, root).data().toString(), QStringLiteral("Папка"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Дата изменения"));

    // Every column but the name shows its header and its values whole.
    QHeaderView* header = view->header();
    const QFontMetrics headerMetrics = header->fontMetrics();
    const QFontMetrics metrics = view->fontMetrics();
    auto fits = [&] {
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int width = header->sectionSize(column);
            if (headerMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) >= width)
                return false;
            for (int row = 0; row < model->rowCount(root); ++row)
                if (metrics.horizontalAdvance(model->index(row, column, root).data().toString()) >= width)
                    return false;
        }
        return true;
    };
    EXPECT_TRUE(uitest::WaitUntil(fits));
    EXPECT_GE(header->sectionSize(0), metrics.averageCharWidth() * 4);
}
