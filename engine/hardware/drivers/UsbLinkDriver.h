#pragma once

#include "engine/hardware/PlateDriver.h"
#include "engine/hardware/UsbLink.h"

namespace karvel {

// What the families on the USB link share: the link chosen for the plate (plateUsbLink), closed
// with it, asked whether the device still answers and for its versions.
class UsbLinkDriver : public PlateDriver
{
public:
    void close(Plate &plate) override;
    bool alive(const Plate &plate) override;
    int version(const Plate &plate, bool fpga) override;

protected:
    // The link, made from the settings the first time; open when the plate is.
    static UsbLink &link(const Plate &plate);
    static bool linkOpen();
};

} // namespace karvel
