/*
 * Loads one shared library and fills a table of function pointers from it, which callers reach
 * through vendorEntries(). bindPlateInterface() picks the library and family from the interface
 * and the platform, and load() opens the file and looks up the names of that family. Handle and
 * table are stored together, after every name was found, in a single binding for the process.
 * While that handle is set, further bind calls succeed at once, whatever their arguments;
 * unbindPlateInterface() has to come first to change library.
 */
#include "engine/hardware/VendorLibrary.h"

#include "engine/data/PlatformTraits.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/UserPrompt.h"
#include "platform/HomeFolder.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace karvel {

namespace {

struct Binding
{
    void *handle = nullptr;
    VendorEntries entries;
};

Binding &binding()
{
    static Binding b;
    return b;
}

// Every name must resolve; a library that lacks one is refused whole, so no path can ever call
// through a null entry.
class Resolver
{
public:
    explicit Resolver(void *handle) : m_handle(handle) {}
    template <typename F>
    void operator()(F &slot, const char *name)
    {
        // A missing name does not stop the lookup, so one attempt logs all the names the library
        // lacks. The null written to the slot stays in the caller's local table, which load() then
        // drops.
        void *symbol = dlsym(m_handle, name);
        if (!symbol) {
            engineLog(QStringLiteral("entry point missing: ") + QLatin1String(name));
            m_complete = false;
        }
        slot = reinterpret_cast<F>(symbol);
    }
    bool complete() const { return m_complete; }

private:
    void *m_handle;
    bool m_complete = true;
};

bool load(const QString &name, VendorFamily family, const PlatformCapabilities &plate)
{
    const QString path = pluginPath(name);
    // Only an absolute path of the plugin folder: dlopen must never search.
    if (!QFileInfo(path).isAbsolute() || !QFileInfo::exists(path))
        return false;
    // RTLD_NOW makes unresolved functions of the library itself fail here instead of at their
    // first call, and RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded later.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        engineLog(QString::fromLocal8Bit(dlerror()));
        return false;
    }
    VendorEntries e;
    Resolver resolve(handle);
    switch (family) {
    case VendorFamily::Multiplexer:
        resolve(e.muxTest, "muxTest");
        resolve(e.muxOpen, "muxOpen");
        resolve(e.muxMeasure, "muxMeasure");
        resolve(e.muxClose, "muxClose");
        resolve(e.muxSetPictures, "muxSetPictures");
        resolve(e.muxGetPictures, "muxGetPictures");
        resolve(e.muxGetWert, "muxGetWert");
        break;
    case VendorFamily::Tessin:
        // One of the two image entries stays null after a successful bind, so a caller must choose
        // between them by the same driver test.
        resolve(e.initTessin, "init_interface_tessin");
        // Only the interface box is read, 40 x 40 at a time.
        if (plate.driver == DriverFamily::InterfaceBox)
            resolve(e.imageTessin4040, "acquisition_image_tessin4040");
        else
            resolve(e.imageTessin, "acquisition_image_tessin");
        break;
    case VendorFamily::Qor38:
        resolve(e.initQor38, "init_interface_qor38");
        resolve(e.voltageQor38, "reglage_tension_sortie_qor38");
        resolve(e.imageQor38, "acquisition_image_qor38");
        break;
    // Nothing is looked up, so this would count as complete; the calls below pass one of the other
    // families.
    case VendorFamily::None:
        break;
    }
    // Closing the library invalidates the pointers already found, which is why they have not
    // reached the binding yet.
    if (!resolve.complete()) {
        dlclose(handle);
        return false;
    }
    binding() = {handle, e};
    return true;
}

// Hands the code back unchanged, so that showing the message and returning the failure fit in one
// expression.
int refuse(int result, const QString &message)
{
    userPrompt().warn(message);
    return result;
}

} // namespace

QString pluginFolder() { return platform::homePath(QStringLiteral("plugins")); }

QString pluginPath(const QString &name) { return pluginFolder() + QStringLiteral("/lib") + name + QStringLiteral(".so"); }

int bindPlateInterface(PlateInterface kind, int platform, const QString &usbDriverVersion)
{
    if (binding().handle)
        return kBindOk;
    const QString unknown = QStringLiteral("Type interface inconnue\r\nunkown interface type");
    const PlatformCapabilities &plate = capabilitiesOf(platform);
    if (kind == PlateInterface::Usb) {
        // Success without a library: vendorLibraryBound() stays false and the entries stay null on
        // this path.
        if (plate.link == PlateLink::Usb)
            return kBindOk; // direct USB: nothing to load
        switch (plate.vendor) {
        case VendorFamily::Multiplexer:
            return load(QStringLiteral("ZelmuxUSB"), VendorFamily::Multiplexer, plate)
                       ? kBindOk
                       : refuse(kBindMuxMissing, QStringLiteral("ZelmuxUsb load error"));
        case VendorFamily::Tessin: {
            // The comparison is exact: a version such as "2" or "2.1" selects dllbouchon.
            const QString name = usbDriverVersion == QLatin1String("2.0") ? QStringLiteral("ubrix")
                                                                          : QStringLiteral("dllbouchon");
            return load(name, VendorFamily::Tessin, plate)
                       ? kBindOk
                       : refuse(kBindBoxMissing, name + QStringLiteral(".dll : erreur chargement - load error"));
        }
        // A Qor38 platform ends here on USB, since its family is served on the other two buses.
        default:
            return refuse(kBindUnknownInterface, unknown);
        }
    }
    if (kind == PlateInterface::Isa || kind == PlateInterface::Pci) {
        // The stub library serves every platform on these buses, in the qor38 family or the tessin one.
        const VendorFamily family = plate.vendor == VendorFamily::Qor38 ? VendorFamily::Qor38 : VendorFamily::Tessin;
        return load(QStringLiteral("dllbouchon"), family, plate)
                   ? kBindOk
                   : refuse(kBindStubMissing, QStringLiteral("dllbouchon.dll introuvable\r\ndllbouchon.dll load error"));
    }
    return refuse(kBindUnknownInterface, unknown);
}

// The reference points at the binding itself, so it shows null entries before a bind and again
// after an unbind; a function pointer copied from it does not follow the unload.
const VendorEntries &vendorEntries() { return binding().entries; }

bool vendorLibraryBound() { return binding().handle != nullptr; }

void unbindPlateInterface()
{
    if (binding().handle)
        dlclose(binding().handle);
    binding() = {};
}

} // namespace karvel
