/*
 * Implements UsbLink on libusb for one device, chosen by the vendor and product ids in the
 * settings. The object owns a libusb context for its whole life and a device handle between open()
 * and close(). Control blocks are parsed into a UsbRequest and sent on the default pipe, while
 * samples and information arrive through bulkRead(). Transfers without an open handle fail instead
 * of reaching libusb.
 */
#include "engine/hardware/UsbLink.h"

#include <libusb.h>

namespace karvel {

namespace {

// The kernel driver of the plates took the request block through two control codes; on libusb
// the same block becomes a vendor request on the default pipe: bRequest = request code (low
// byte), wValue = value, wIndex = index, device-to-host for the read code.
class LibusbLink final : public UsbLink
{
public:
    explicit LibusbLink(const LibusbSettings &settings) : m_settings(settings)
    {
        // A failed start leaves the context null; count() then answers 0 and open() false.
        if (libusb_init(&m_context) != 0)
            m_context = nullptr;
    }
    ~LibusbLink() override
    {
        // The handle belongs to the context, so it is closed before libusb_exit().
        close();
        if (m_context)
            libusb_exit(m_context);
    }

    int count() override
    {
        if (!m_context)
            return 0;
        libusb_device **list = nullptr;
        const ssize_t n = libusb_get_device_list(m_context, &list);
        int found = 0;
        // Counting ends once found passes 16. If listing failed, n is negative and the loop does
        // not run.
        for (ssize_t i = 0; i < n && found <= 16; ++i) {
            libusb_device_descriptor d{};
            if (libusb_get_device_descriptor(list[i], &d) == 0 && d.idVendor == m_settings.vendorId
                && d.idProduct == m_settings.productId)
                ++found;
        }
        if (list)
            libusb_free_device_list(list, 1);
        return found;
    }

    bool open() override
    {
        // Opening twice is harmless: an existing handle is kept and the answer is true.
        if (!m_context || m_handle)
            return m_handle != nullptr;
        m_handle = libusb_open_device_with_vid_pid(m_context, m_settings.vendorId, m_settings.productId);
        // A device whose interface 0 cannot be claimed is given back, so a non-null handle means a
        // claimed interface.
        if (m_handle && libusb_claim_interface(m_handle, 0) != 0) {
            libusb_close(m_handle);
            m_handle = nullptr;
        }
        return m_handle != nullptr;
    }

    void close() override
    {
        if (!m_handle)
            return;
        libusb_release_interface(m_handle, 0);
        libusb_close(m_handle);
        m_handle = nullptr;
    }

    bool isOpen() const override { return m_handle != nullptr; }

    bool controlOut(std::span<const uint8_t, 12> block) override
    {
        const UsbRequest r = UsbRequest::parse(block);
        // There is no data stage, so success is a transfer of 0 bytes and errors are negative.
        return m_handle
               && libusb_control_transfer(m_handle, uint8_t(int(LIBUSB_REQUEST_TYPE_VENDOR) | int(LIBUSB_ENDPOINT_OUT)),
                                          uint8_t(r.code), uint16_t(r.value), uint16_t(r.index), nullptr, 0,
                                          unsigned(m_settings.timeoutMs))
                      >= 0;
    }

    bool controlIn(std::span<const uint8_t, 12> block, std::span<uint8_t> answer) override
    {
        const UsbRequest r = UsbRequest::parse(block);
        // A short answer counts as failure: 6 bytes received for an 8-byte span give false.
        return m_handle
               && libusb_control_transfer(m_handle, uint8_t(int(LIBUSB_REQUEST_TYPE_VENDOR) | int(LIBUSB_ENDPOINT_IN)),
                                          uint8_t(r.code), uint16_t(r.value), uint16_t(r.index), answer.data(),
                                          uint16_t(answer.size()), unsigned(m_settings.timeoutMs))
                      == int(answer.size());
    }

    int bulkRead(int pipe, std::span<uint8_t> buffer) override
    {
        if (!m_handle)
            return -1;
        int done = 0;
        const unsigned char endpoint = pipe == 0 ? m_settings.dataEndpoint : m_settings.infoEndpoint;
        const int rc = libusb_bulk_transfer(m_handle, endpoint, buffer.data(), int(buffer.size()), &done,
                                            unsigned(m_settings.timeoutMs));
        // A timeout is not an error here: the bytes that came before it are returned, possibly 0,
        // and -1 is kept for real failures.
        return rc == 0 || rc == LIBUSB_ERROR_TIMEOUT ? done : -1;
    }

private:
    LibusbSettings m_settings;
    libusb_context *m_context = nullptr;
    libusb_device_handle *m_handle = nullptr;
};

} // namespace

std::unique_ptr<UsbLink> makeLibusbLink(const LibusbSettings &settings)
{
    return std::make_unique<LibusbLink>(settings);
}

} // namespace karvel
