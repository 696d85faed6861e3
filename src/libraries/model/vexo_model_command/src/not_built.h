// The refusal of the commands whose edits are not built yet.
#ifndef VEXOMODELCOMMAND_SRC_NOT_BUILT_H
#define VEXOMODELCOMMAND_SRC_NOT_BUILT_H

#include <vexo_util/core/result.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ce
{
namespace detail
{

/// ERR_NOT_IMPL "The command '<name>' is not implemented".
inline tResult NotBuilt(const std::string& strCommand, const tChar* strFile, tInt nLine)
{
    const std::string strText = "The command '" + strCommand + "' is not implemented";
    return tResult(ERR_NOT_IMPL, strText.c_str(), nLine, strFile, "Redo");
}

} // namespace detail
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_SRC_NOT_BUILT_H
