// "vornu-host forms products" as a user runs it without a screen: the window written to a PNG, and what
// it says without a display or with a right it does not know.
#include "HostProgram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

using vornu::test::Host;
using vornu::test::HostResult;

TEST(FormsProgram, WritesTheWindowWithoutAScreenAndSaysWhyItCannotShowIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string data = dir.filePath("demo").toStdString();
    const std::string png = dir.filePath("produtos.png").toStdString();
    ASSERT_EQ(Host({"init-demo", data}).status, 0);

    const HostResult shot =
        Host({"forms", "products", "--data", data, "--deny", "update,delete", "--screenshot", png});
    EXPECT_EQ(shot.status, 0) << shot.output;
    EXPECT_NE(shot.output.find("Host: LibExit done"), std::string::npos) << shot.output;
    const QImage image(QString::fromStdString(png));
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 400);

    const HostResult noDisplay = Host({"forms", "products", "--data", data});
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_NE(noDisplay.output.find("no display"), std::string::npos) << noDisplay.output;

    const HostResult badRight = Host({"forms", "products", "--data", data, "--deny", "everything", "--screenshot", png});
    EXPECT_EQ(badRight.status, 1);
    EXPECT_NE(badRight.output.find("--deny takes insert, update and delete"), std::string::npos) << badRight.output;

    EXPECT_EQ(Host({"forms", "customers", "--data", data}).status, 2);

    // The lookup: written out once it shows, then cancelled, which the command prints as "(null)".
    const std::string lookupPng = dir.filePath("pesquisa.png").toStdString();
    const HostResult lookup = Host({"forms", "lookup", "--data", data, "--screenshot", lookupPng});
    EXPECT_EQ(lookup.status, 0) << lookup.output;
    EXPECT_NE(lookup.output.find("(null)"), std::string::npos) << lookup.output;
    EXPECT_FALSE(QImage(QString::fromStdString(lookupPng)).isNull());
    const HostResult single = Host({"forms", "lookup", "--data", data, "--single", "--result", "1", "--sql",
                                    "SELECT DESCRICAO FROM VORNU_VEN.PRODUTO", "--screenshot", lookupPng});
    EXPECT_EQ(single.status, 0) << single.output;
    const HostResult badSql =
        Host({"forms", "lookup", "--data", data, "--sql", "SELECT NADA FROM NENHUMA", "--screenshot", lookupPng});
    EXPECT_EQ(badSql.status, 1) << badSql.output;
    const HostResult badResult = Host({"forms", "lookup", "--data", data, "--result", "zero", "--screenshot", lookupPng});
    EXPECT_EQ(badResult.status, 1);
    EXPECT_NE(badResult.output.find("--result takes a column number"), std::string::npos) << badResult.output;
}

} // namespace
