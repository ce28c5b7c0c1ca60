// "vornu-host receiving" as CI runs it: the host's start, the add-on's receiving-order export showing the
// demo receptions, the window written to a PNG, the reception editor opened on the first row and written
// too; and a stray argument refused.
#include "HostProgram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

using vornu::test::Host;
using vornu::test::HostResult;

TEST(ReceivingProgram, TheExportShowsTheListAndTheHostWritesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string data = dir.filePath("demo").toStdString();
    const std::string png = dir.filePath("recepcoes.png").toStdString();
    ASSERT_EQ(Host({"init-demo", data}).status, 0);

    const HostResult shot = Host({"receiving", "--data", data, "--company", "2", "--screenshot", png});
    EXPECT_EQ(shot.status, 0) << shot.output;
    EXPECT_NE(shot.output.find("Host: window written to"), std::string::npos) << shot.output;
    EXPECT_NE(shot.output.find("Host: LibExit done"), std::string::npos) << shot.output;
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 400);

    const std::string editor = dir.filePath("recepcao.png").toStdString();
    const HostResult aberto = Host({"receiving", "--data", data, "--screenshot", png, "--editor-screenshot", editor});
    EXPECT_EQ(aberto.status, 0) << aberto.output;
    EXPECT_NE(aberto.output.find("Host: editor written to"), std::string::npos) << aberto.output;
    const QImage tela(QString::fromStdString(editor));
    ASSERT_FALSE(tela.isNull());
    EXPECT_GT(tela.width(), 600);

    EXPECT_EQ(Host({"receiving", "extra", "--data", data}).status, 2);
    EXPECT_EQ(Host({"receiving", "--data", data, "--screenshot"}).status, 1);
}

} // namespace
