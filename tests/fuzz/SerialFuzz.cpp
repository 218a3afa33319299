// The posturography plate's serial text: streamed records cut anywhere, and the replies to its
// commands.

#include "engine/hardware/PosturoProtocol.h"

#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    karvel::posturo::parseStatus(bytes);
    karvel::posturo::parseMemory(bytes);
    karvel::posturo::parseOffsets(bytes);
    karvel::posturo::parseRecord(std::string_view(bytes.constData(), size_t(bytes.size())));
    // The same bytes as a stream, delivered in reads of the sizes the first byte chooses.
    karvel::posturo::RecordDecoder decoder;
    std::vector<karvel::posturo::RawRecord> records;
    const size_t step = size > 0 ? 1 + data[0] % 16 : 1;
    for (size_t at = 0; at < size; at += step)
        decoder.feed({data + at, std::min(step, size - at)}, records);
    return 0;
}
