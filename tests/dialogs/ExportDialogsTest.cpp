/*
 * Checks that filter texts made of description and pattern pairs keep only the descriptions,
 * joined with ";;" for Qt, and that an empty text stays empty.
 */
#include "dialogs/ZvkExportDialogs.h"

#include <gtest/gtest.h>

TEST(ExportDialogsTest, FilterTextsBecomeQtFilters)
{
    const std::pair<QString, QString> Cases[] = {
        {QStringLiteral("pdf文件(*.pdf)|*.pdf"), QStringLiteral("pdf文件(*.pdf)")},
        {QStringLiteral("PNG(*.png)|*.png|JPEG(*.jpg)|*.jpg"), QStringLiteral("PNG(*.png);;JPEG(*.jpg)")},
        {QString(), QString()},
    };
    for (const auto& [Given, Expected] : Cases)
        EXPECT_EQ(ZvkExport_QtFilter(Given), Expected) << Given.toStdString();
}
