/*
 * Copies the four letters IFHD into an integer, so its value follows the machine's byte order.
 */
#include <ifhd/v201_v301/format.h>

#include <cstring>

namespace ifhd
{
namespace v201_v301
{

uint32_t getFileId()
{
    static const uint32_t file_id = []
    {
        uint32_t value = 0;
        std::memcpy(&value, "IFHD", sizeof(value));
        return value;
    }();
    return file_id;
}

} // namespace v201_v301
} // namespace ifhd
