/*
 * Describes an exception as text: a utils5ext write error gets the file name, if there is one, and
 * the system's reason for its error number appended, and other exceptions keep their own message.
 */
#include <vexorecorder/write_failure.h>

#include <utils5ext/write_error.h>

#include <cstring>

namespace vexo
{
namespace recorder
{

vexo_util::cString DescribeFailure(const std::exception& oException,
                                   const vexo_util::cFilename& strFileName)
{
    const utils5ext::WriteError* pWrite = dynamic_cast<const utils5ext::WriteError*>(&oException);
    if (pWrite == nullptr)
    {
        return oException.what();
    }
    const vexo_util::cString strReason = std::strerror(pWrite->getErrorNumber());
    // Without a name the "on '...'" part is left out.
    if (strFileName.IsEmpty())
    {
        return vexo_util::cString(oException.what()) + ": " + strReason;
    }
    return vexo_util::cString(oException.what()) + " on '" + strFileName.GetPtr() +
           "': " + strReason;
}

} // namespace recorder
} // namespace vexo
