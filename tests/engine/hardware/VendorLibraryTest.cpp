// Binding the vendor libraries of the plugin folder.

#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class VendorLibraryTest : public HardwareTest
{
};

TEST_F(VendorLibraryTest, BindingLoadsOnlyCompleteLibrariesOfThePluginFolder)
{
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 9, {}), kBindOk) << "nothing to load";
    EXPECT_FALSE(vendorLibraryBound());
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 1, {}), kBindUnknownInterface);
    EXPECT_EQ(prompt().shown.value(0), QStringLiteral("Type interface inconnue\r\nunkown interface type"));

    // A library without the mat's entry points is refused whole.
    const QString mat = home().file(QStringLiteral("plugins/libZelmuxUSB.so"));
    QFile::rename(mat, mat + QStringLiteral(".keep"));
    QFile::copy(home().file(QStringLiteral("plugins/libubrix.so")), mat);
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 7, {}), kBindMuxMissing);
    EXPECT_EQ(prompt().shown.value(1), QStringLiteral("ZelmuxUsb load error"));
    EXPECT_FALSE(vendorLibraryBound());
    QFile::remove(mat);
    QFile::rename(mat + QStringLiteral(".keep"), mat);

    // The driver version chooses the box library; only an exact "2.0" takes the newer one.
    QFile::remove(home().file(QStringLiteral("plugins/libdllbouchon.so")));
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 8, QStringLiteral("2.00")), kBindBoxMissing);
    EXPECT_EQ(prompt().shown.value(2), QStringLiteral("dllbouchon.dll : erreur chargement - load error"));
    EXPECT_EQ(bindPlateInterface(PlateInterface::Usb, 8, QStringLiteral("2.0")), kBindOk);
    EXPECT_TRUE(vendorLibraryBound());
    EXPECT_EQ(bindPlateInterface(PlateInterface::Isa, 8, {}), kBindOk) << "bound once per process";
}

} // namespace
