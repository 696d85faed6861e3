// The first element of a model path, as the repository and its
// sub-repositories take it off before they look further.
#ifndef VEXOMODELREMOTECONNECT_FIRST_PATH_ELEMENT_H
#define VEXOMODELREMOTECONNECT_FIRST_PATH_ELEMENT_H

#include <vexomodel/model_essentials/modelpath.h>

#include <vexo_dava/exceptions.h>

#include <string>

namespace vexo
{
namespace model
{
namespace remote
{
namespace detail
{

/**
 * Takes the first element of @p oPath into @p strFirst, the rest into
 * @p oRest.
 * @return the path's failure (also of an exception) with the description
 *         "Object path is empty"
 */
inline tResult TakeFirstPathElement(const ant::cModelPath& oPath, ant::cModelPath& oRest,
                                    std::string& strFirst)
{
    tResult oElement;
    try
    {
        oRest = oPath;
        oElement = oRest.GetNextPathElement(strFirst);
    }
    catch (...)
    {
        oElement = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    if (oElement.IsFailed())
    {
        return tResult(oElement.GetErrorCode().value, "Object path is empty", __LINE__, __FILE__,
                       "FindObject");
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_FIRST_PATH_ELEMENT_H
