// Frames as a direct-USB plate delivers them, cleaned by the rule of each plate, with the ghost
// table and the diagonal corrections the plate or KARVEL.INI gives.

#include "engine/data/PlateCleaning.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    static const int sides[] = {48, 40, 64};
    static const karvel::SeamRule seams[] = {karvel::SeamRule::Zgt48, karvel::SeamRule::Zgt40, karvel::SeamRule::Zgt64};
    const int plate = data[0] % 3;
    karvel::UsbFrameCleaning cleaning;
    cleaning.seams = seams[plate];
    cleaning.columns = cleaning.rows = sides[plate];
    cleaning.positionerMask = data[1] & 1;
    cleaning.positionerKind = (data[1] >> 1) % 4;
    cleaning.filters.filtered = data[1] & 0x08;
    cleaning.filters.column = data[1] & 0x10;
    cleaning.filters.firstColumn = data[1] & 0x20;
    cleaning.filters.diagonal = data[1] & 0x40;
    cleaning.filters.ghost = data[1] & 0x80;
    cleaning.noiseByte = data[2];
    for (size_t i = 0; i < 5; ++i)
        cleaning.diagonalCorrections[i] = data[3 + i];
    data += 8;
    size -= 8;
    const size_t cells = size_t(cleaning.columns * cleaning.rows);
    // The ghost table is text of the settings: what follows the frame.
    std::vector<uint8_t> frame(data, data + std::min(size, cells));
    frame.resize(cells, 0);
    if (size > cells) {
        const QString table = QString::fromLatin1(reinterpret_cast<const char *>(data + cells), qsizetype(size - cells));
        cleaning.ghosts = karvel::buildGhostList(table, cleaning.columns, cleaning.rows);
    }
    karvel::cleanUsbFrame(frame, cleaning);
    return 0;
}
