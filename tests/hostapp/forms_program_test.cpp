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
}

} // namespace
