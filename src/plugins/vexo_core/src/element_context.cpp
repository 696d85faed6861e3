#include "element_context.h"

#include <vexomodel/model_essentials/model_repository_intf.h>

#include <vexo_dava/exceptions.h>

#include <memory>

namespace vexo
{
namespace services
{
namespace ant
{
namespace detail
{

std::string file_of(model::IModel& oModel)
{
    const std::shared_ptr<model::IModelRepository> pRepository = oModel.GetRepository().lock();
    return pRepository ? pRepository->GetUrl() : std::string();
}

std::string named(const std::string& strKind, const std::string& strName)
{
    return strKind + " \"" + strName + "\"";
}

std::string in_file(const std::string& strFileKind, const std::string& strFile,
                    const std::string& strElement)
{
    if (strFile.empty())
    {
        return strElement;
    }
    return named(strFileKind, strFile) + ", " + strElement;
}

tResult with_context(const tResult& oResult, const std::string& strContext)
{
    const tChar* strText = oResult.GetDescription();
    const std::string strDescription = strContext + ": " + (strText != nullptr ? strText : "");
    return tResult(oResult, strDescription.c_str(), oResult.GetLine(), oResult.GetFile(),
                   oResult.GetFunction());
}

tResult add_context(const tResult& oResult, const std::string& strContext, const tChar* strUnit,
                    tInt32 nLine, const tChar* strFunction)
{
    return with_context(
        dava::kiwi::detail::annotate_result(oResult, strUnit, nLine, strFunction, ""), strContext);
}

std::string tGraphPlace::Itself() const
{
    return in_file("graph file", strFile, named(strKind, strName));
}

std::string tGraphPlace::Holding(const std::string& strElement) const
{
    return in_file("graph file", strFile, strElement + " of " + named(strKind, strName));
}

std::string tGraphPlace::Of(const std::string& strElementKind,
                            const std::string& strElementName) const
{
    return Holding(named(strElementKind, strElementName));
}

} // namespace detail
} // namespace ant
} // namespace services
} // namespace vexo
