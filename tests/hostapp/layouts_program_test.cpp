// "vornu-host layouts" as CI runs it on a fresh demo folder: the layout list written to a PNG, the editor
// opened on the first layout and written too, and what it says without a display or with a stray argument.
#include "HostProgram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

using vornu::test::Host;
using vornu::test::HostResult;

TEST(LayoutsProgram, TheListAndItsEditorAreWrittenWithoutAScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string data = dir.filePath("demo").toStdString();
    const std::string lista = dir.filePath("layouts.png").toStdString();
    const std::string editor = dir.filePath("layout.png").toStdString();
    ASSERT_EQ(Host({"init-demo", data}).status, 0);

    const HostResult shot = Host({"layouts", "--data", data, "--screenshot", lista, "--editor-screenshot", editor});
    EXPECT_EQ(shot.status, 0) << shot.output;
    EXPECT_NE(shot.output.find("Host: DBSync done"), std::string::npos) << shot.output;
    EXPECT_NE(shot.output.find("Host: window written to " + editor), std::string::npos) << shot.output;
    EXPECT_NE(shot.output.find("Host: LibExit done"), std::string::npos) << shot.output;
    const QImage imagemLista(QString::fromStdString(lista));
    ASSERT_FALSE(imagemLista.isNull());
    EXPECT_GT(imagemLista.width(), 400);
    const QImage imagemEditor(QString::fromStdString(editor));
    ASSERT_FALSE(imagemEditor.isNull());
    EXPECT_GT(imagemEditor.width(), 600);

    const HostResult semTela = Host({"layouts", "--data", data});
    EXPECT_EQ(semTela.status, 1);
    EXPECT_NE(semTela.output.find("no display"), std::string::npos) << semTela.output;
    EXPECT_EQ(Host({"layouts", "extra", "--data", data}).status, 2);
    EXPECT_EQ(Host({"layouts", "--data", data, "--screenshot"}).status, 1);
}

} // namespace
