// Where a failure met while building a session from its files lies: the file
// and the element, put before the failure's own text (which stays as it is)
// in one style, lower-case, the object first:
//
//   graph file "/x/counter.vexograph", filter "countr" of graph "main": Class not found: ...
//   system file "/x/a.vexosystem", service "clock": ...
//
// Each failure gets its context once, where the element is handled; a
// failure that passes through an enclosing element (a subgraph's filter) is
// passed on with its location only.
#ifndef VEXOCORE_SRC_ELEMENT_CONTEXT_H
#define VEXOCORE_SRC_ELEMENT_CONTEXT_H

#include "session_unit.h"

#include <vexomodel/model_essentials/model_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace services
{
namespace ant
{
namespace detail
{

/// The URL of the file @p oModel was read from; empty without one.
std::string file_of(model::IModel& oModel);

/// `<strKind> "<strName>"`, e.g. `filter "countr"`.
std::string named(const std::string& strKind, const std::string& strName);

/// `<strFileKind> "<strFile>", <strElement>`; the element alone for an
/// empty file.
std::string in_file(const std::string& strFileKind, const std::string& strFile,
                    const std::string& strElement);

/// @p oResult with "<strContext>: " before its description; its code, its
/// text and its place stay.
tResult with_context(const tResult& oResult, const std::string& strContext);

/// with_context of @p oResult passed on with this place (as
/// add_session_location does).
tResult add_context(const tResult& oResult, const std::string& strContext, const tChar* strUnit,
                    tInt32 nLine, const tChar* strFunction);

/// The graph of a graph file that elements belong to.
struct tGraphPlace
{
    /// The graph file; may be empty.
    std::string strFile;
    /// "graph" or "streaming graph".
    std::string strKind;
    std::string strName;

    /// `graph file "<file>", <kind> "<name>"`.
    std::string Itself() const;
    /// `graph file "<file>", <strElement> of <kind> "<name>"`.
    std::string Holding(const std::string& strElement) const;
    /// Holding(`<strKind> "<strName>"`).
    std::string Of(const std::string& strKind, const std::string& strName) const;
};

/**
 * Runs @p fnStep, the handling of an element; its failure, returned or
 * thrown, is returned with the context @p fnContext gives and this place
 * (@p strUnit, @p nLine, @p strFunction).
 */
template <typename Context, typename Step>
tResult in_context(const Context& fnContext, Step&& fnStep, tInt32 nLine, const tChar* strFunction,
                   const tChar* strUnit = g_strSessionUnit)
{
    tResult oResult;
    try
    {
        oResult = fnStep();
    }
    catch (...)
    {
        // Already passed on with this place.
        return with_context(
            dava::kiwi::detail::current_exception_to_result(strUnit, nLine, strFunction),
            fnContext());
    }
    if (oResult.IsFailed())
    {
        return add_context(oResult, fnContext(), strUnit, nLine, strFunction);
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SRC_ELEMENT_CONTEXT_H
