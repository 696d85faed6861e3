// What the comparisons share: how a difference is reported, the file-local
// comparisons of entities that the comparison of whole descriptions uses
// too, and a pair of DDL texts imported for one call.
#ifndef VEXO_DDL_SRC_DDLREPRESENTATION_DDLCOMPARE_DDLCOMPARE_ITEMS_H
#define VEXO_DDL_SRC_DDLREPRESENTATION_DDLCOMPARE_DDLCOMPARE_ITEMS_H

#include <vexo_ddl/ddlrepresentation/ddlcompare.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlimporterwrapper.h>

#include <memory>

namespace vexo_ddl
{
namespace detail
{

/// A result of the code of @p oCode with @p strMessage as description, also
/// recorded as the last DDL error.
tResult CompareFailure(const tResult& oCode, const cString& strMessage, tInt32 nLine,
                       const tChar* strFile, const tChar* strFunction);

/// Two DDL texts imported for one call, over a default description of
/// language version 4.0 (which outlives both imports) or each on its own.
class cImportedPair
{
public:
    cImportedPair(const cString& strFirst, const cString& strSecond, tBool bWithDefaults);

    const tResult& Result() const { return m_oResult; }
    const cDDLDescription* First() const { return m_oFirst.GetDDL(); }
    const cDDLDescription* Second() const { return m_oSecond.GetDDL(); }

private:
    // Declared first, destroyed last: the imports refer to it.
    std::unique_ptr<cDDLDescription> m_poDefaults;
    cDDLImporterWrapper m_oFirst;
    cDDLImporterWrapper m_oSecond;
    tResult m_oResult;
};

} // namespace detail

tResult CompareDataTypes(const cDDLDataType* poFirst, const cDDLDataType* poSecond, unsigned int uiFlags);
tResult CompareEnums(const cDDLEnum* poFirst, const cDDLEnum* poSecond, unsigned int uiFlags);
tResult CompareBaseUnits(const cDDLBaseunit* poFirst, const cDDLBaseunit* poSecond, unsigned int uiFlags);
tResult CompareUnits(const cDDLUnit* poFirst, const cDDLUnit* poSecond, unsigned int uiFlags);
tResult CompareStructs(const cDDLComplex* poFirst, const cDDLComplex* poSecond, unsigned int uiFlags);

/// The sizes of two lists: with @p uiSubsetBit in @p uiFlags the first may
/// not hold more, else both must hold as many.
template <typename T>
tResult CompareSizes(const T& vecFirst, const T& vecSecond, unsigned int uiFlags, const cString& strWhat,
                     unsigned int uiSubsetBit)
{
    const tSize szFirst = static_cast<tSize>(vecFirst.end() - vecFirst.begin());
    const tSize szSecond = static_cast<tSize>(vecSecond.end() - vecSecond.begin());
    if ((uiFlags & uiSubsetBit) != 0)
    {
        if (szFirst > szSecond)
        {
            return detail::CompareFailure(ERR_FAILED, "The first description has more " + strWhat + " then the second.",
                                          __LINE__, __FILE__, "CompareSizes");
        }
    }
    else if (szFirst != szSecond)
    {
        return detail::CompareFailure(ERR_FAILED, "The descriptions have different amounts of " + strWhat + ".",
                                      __LINE__, __FILE__, "CompareSizes");
    }
    return ERR_NOERROR;
}

} // namespace vexo_ddl

#endif // VEXO_DDL_SRC_DDLREPRESENTATION_DDLCOMPARE_DDLCOMPARE_ITEMS_H
