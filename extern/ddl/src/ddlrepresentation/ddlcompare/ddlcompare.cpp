// The comparisons of single entities: prefixes, units, reference units,
// data types, enums, structs with their elements, streams with their
// stream structs, ext declarations.
#include <vexo_ddl/ddlrepresentation/ddlcompare.h>

#include "ddlcompare_items.h"

#include <vexo_ddl/ddlrepresentation/ddlerror.h>
#include <vexo_ddl/ddlrepresentation/ddlextdeclaration.h>
#include <vexo_ddl/ddlrepresentation/ddlrefunit.h>
#include <vexo_ddl/ddlrepresentation/ddlstreamstruct.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vexo_ddl
{

namespace detail
{

// Compares pairs of description entities and returns ERR_NOERROR or the first difference found,
// which is also stored as the last DDL error. The public functions at the end create a cScope
// where entities can nest and hand it down through mutually recursive helpers: a type leads to a
// struct, its elements, and from there to their units and types again. The scope holds the pairs
// on the current path, which stops cycles, and the pairs already found equal. Flag bits choose
// which attributes count; a check not tied to a flag applies whatever the caller passes.
tResult CompareFailure(const tResult& oCode, const cString& strMessage, tInt32 nLine, const tChar* strFile,
                       const tChar* strFunction)
{
    const tResult oResult(oCode, strMessage.GetPtr(), nLine, strFile, strFunction);
    // The comparisons here return ERR_NOERROR without touching the stored error, so it may still
    // describe an earlier failure. Read it only after a failed result.
    cDDLError::SetLastDDLError(oResult, strMessage);
    return oResult;
}

} // namespace detail

namespace
{

/// As the struct layout: deeper nesting of structs is refused.
constexpr tSize s_szMaxNesting = 100;

// Adds this file's name to the failure. The line has to come from the caller, because __LINE__
// written in here would give the same number for every difference.
tResult Fail(const tResult& oCode, const cString& strMessage, tInt32 nLine, const tChar* strFunction)
{
    return detail::CompareFailure(oCode, strMessage, nLine, __FILE__, strFunction);
}

// True as soon as one bit of uiFlag is set in uiFlags. With uiFlags 0 it is false for every flag,
// which also switches off the flags that relax a comparison, such as ICMP_NoRecursion.
tBool Has(unsigned int uiFlags, unsigned int uiFlag)
{
    return (uiFlags & uiFlag) != 0;
}

const tChar* NameOf(const IDDL* poObject)
{
    return poObject != nullptr ? poObject->GetName().GetPtr() : "";
}

/// Valid on one side only, or valid on both with other texts.
tBool OptionalDiffers(tBool bFirstValid, const cString& strFirst, tBool bSecondValid, const cString& strSecond)
{
    return bFirstValid != bSecondValid || (bFirstValid && strFirst != strSecond);
}

/// A missing entity: equal when both are missing, else the difference
/// "The first|second <kind> to compare is missing.". Gives true when the
/// comparison ends here.
tBool EndsAtMissing(const tVoid* pFirst, const tVoid* pSecond, const tChar* strKind, tResult& oResult,
                    const tChar* strFunction)
{
    if (pFirst != nullptr && pSecond != nullptr)
    {
        return false;
    }
    oResult = ERR_NOERROR;
    if (pFirst != nullptr || pSecond != nullptr)
    {
        // The recorded line is the one in this helper, so strFunction and the kind in the message
        // are what tell the callers apart.
        oResult = Fail(ERR_FAILED,
                       cString::Format("The %s %s to compare is missing.", pFirst == nullptr ? "first" : "second",
                                       strKind),
                       __LINE__, strFunction);
    }
    return true;
}

// Pairs are ordered: (A, B) and (B, A) are different entries, since the first and second
// description play different roles in subset mode.
template <typename T>
using tPairPath = std::vector<std::pair<const T*, const T*>>;

/// What one comparison has met: the struct and unit pairs on the path to
/// the pair being compared, and the pairs already found equal under some
/// flags, so that a type shared by many elements is compared once.
class cScope
{
public:
    // A hit needs the same flags as well as the same pair. In subset mode one pair can be compared
    // under 0 and under the caller's flags, and being equal under 0 says nothing about names or
    // positions.
    tBool KnownEqual(const tVoid* pFirst, const tVoid* pSecond, unsigned int uiFlags) const
    {
        return m_setEqual.count(tKey(pFirst, pSecond, uiFlags)) != 0;
    }
    // To be called only after the whole pair has been walked without a difference. Differences
    // need no entry, because a failed result is passed straight up and ends the comparison.
    tVoid SetEqual(const tVoid* pFirst, const tVoid* pSecond, unsigned int uiFlags)
    {
        m_setEqual.insert(tKey(pFirst, pSecond, uiFlags));
    }

    // Used as a stack through cPathEntry: the outermost pair is at the front, and the size is the
    // current nesting depth that is checked against s_szMaxNesting.
    tPairPath<cDDLComplex> m_vecStructs;
    // Kept apart from the struct path because a repeated pair means something else here: for units
    // it counts as equal, for structs it is a failure.
    tPairPath<cDDLUnit> m_vecUnits;

private:
    typedef std::tuple<const tVoid*, const tVoid*, unsigned int> tKey;
    // Holds raw addresses of structs and units without owning them. The compared objects must
    // therefore stay alive and unchanged as long as the scope is in use.
    std::set<tKey> m_setEqual;
};

template <typename T>
tBool OnPath(const tPairPath<T>& vecPath, const T* poFirst, const T* poSecond)
{
    return std::find(vecPath.begin(), vecPath.end(), std::make_pair(poFirst, poSecond)) != vecPath.end();
}

/// Keeps a pair on the path while it is compared.
template <typename T>
class cPathEntry
{
public:
    // Pushes the pair at once. Create the entry after the OnPath check; otherwise the pair would
    // find itself on the path.
    cPathEntry(tPairPath<T>& vecPath, const T* poFirst, const T* poSecond) : m_vecPath(vecPath)
    {
        m_vecPath.emplace_back(poFirst, poSecond);
    }
    // Removes the last pair, whichever that is, so entries have to end in the reverse order of
    // their creation. As local objects they do, and every early return in a comparison also takes
    // its pair off the path.
    ~cPathEntry() { m_vecPath.pop_back(); }
    // A copy would pop a second time for a single push and remove the pair of an outer comparison.
    cPathEntry(const cPathEntry&) = delete;
    cPathEntry& operator=(const cPathEntry&) = delete;

private:
    tPairPath<T>& m_vecPath;
};

tResult ComparePrefixes(const cDDLPrefix* poFirst, const cDDLPrefix* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "prefix", oResult, "IsEqual"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED, cString::Format("The prefix '%s' has a different name than '%s'.", strFirst, strSecond),
                    __LINE__, "IsEqual");
    }
    // Power and symbol count under any flags. With flags 0 two prefixes with different names are
    // still equal when both of these agree.
    if (poFirst->GetPower() != poSecond->GetPower() || poFirst->GetSymbol() != poSecond->GetSymbol())
    {
        return Fail(ERR_FAILED, cString::Format("The prefixes '%s' and '%s' do not match.", strFirst, strSecond),
                    __LINE__, "IsEqual");
    }
    return ERR_NOERROR;
}

// A base unit refers to no other unit, so this needs no scope and ICMP_NoRecursion changes
// nothing. The symbol is compared under any flags, name and description only when their flags are
// set.
tResult CompareBaseUnitsOf(const cDDLBaseunit* poFirst, const cDDLBaseunit* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "base unit", oResult, "CompareBaseUnits"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The base unit '%s' has a different name than '%s'.", strFirst, strSecond),
                    __LINE__, "CompareBaseUnits");
    }
    if ((Has(uiFlags, cDDLCompare::ICMP_Descriptions) && poFirst->GetDescription() != poSecond->GetDescription()) ||
        poFirst->GetSymbol() != poSecond->GetSymbol())
    {
        return Fail(ERR_FAILED, cString::Format("The baseunits '%s' and '%s' do not match.", strFirst, strSecond),
                    __LINE__, "CompareBaseUnits");
    }
    return ERR_NOERROR;
}

// Declared ahead because units recurse in a ring: CompareUnit calls CompareUnitsOf, that calls
// CompareRefUnit for its reference units, and that calls CompareUnit for the unit referred to.
tResult CompareUnit(cScope& oScope, const IDDLUnit* poFirst, const IDDLUnit* poSecond, unsigned int uiFlags);

// With recursion the unit and prefix objects are followed and compared by content. Without it only
// the power and, under ICMP_Names, the names and prefix texts are left to compare.
tResult CompareRefUnit(cScope& oScope, const cDDLRefUnit* poFirst, const cDDLRefUnit* poSecond,
                       unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "reference unit", oResult, "IsEqual"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The ref unit '%s' has a different name than '%s'.", strFirst,
                                    poSecond->GetName().GetPtr()),
                    __LINE__, "IsEqual");
    }
    // Built once because the power, unit and prefix checks below report the same text.
    const cString strDifferent =
        cString::Format("The reference unit '%s' is different in the second description.", strFirst);
    if (poFirst->GetPower() != poSecond->GetPower())
    {
        return Fail(ERR_FAILED, strDifferent, __LINE__, "IsEqual");
    }
    if (!Has(uiFlags, cDDLCompare::ICMP_NoRecursion))
    {
        // A unit or prefix object present on one side only differs.
        const IDDLUnit* poFirstUnit = poFirst->GetUnitObject();
        const IDDLUnit* poSecondUnit = poSecond->GetUnitObject();
        if ((poFirstUnit == nullptr) != (poSecondUnit == nullptr))
        {
            return Fail(ERR_FAILED, strDifferent, __LINE__, "IsEqual");
        }
        // Both objects are null or both are set here. Two null units are no difference, and the
        // comparison goes on with the prefixes.
        if (poFirstUnit != nullptr)
        {
            const tResult oUnits = CompareUnit(oScope, poFirstUnit, poSecondUnit, uiFlags);
            if (oUnits.IsFailed())
            {
                return oUnits;
            }
        }
        const cDDLPrefix* poFirstPrefix = poFirst->GetPrefixObject();
        const cDDLPrefix* poSecondPrefix = poSecond->GetPrefixObject();
        if ((poFirstPrefix == nullptr) != (poSecondPrefix == nullptr))
        {
            return Fail(ERR_FAILED, strDifferent, __LINE__, "IsEqual");
        }
        // Two null prefixes also end up here and give ERR_NOERROR through EndsAtMissing.
        return ComparePrefixes(poFirstPrefix, poSecondPrefix, uiFlags);
    }
    // Reached only with ICMP_NoRecursion, thus only from a direct IsEqual on two reference units:
    // CompareUnitsOf returns before its reference units when that flag is set.
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetPrefix() != poSecond->GetPrefix())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The prefix of the reference unit '%s' is different in the second description.",
                                    strFirst),
                    __LINE__, "IsEqual");
    }
    return ERR_NOERROR;
}

tResult CompareUnitsOf(cScope& oScope, const cDDLUnit* poFirst, const cDDLUnit* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "unit", oResult, "CompareUnits"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED, cString::Format("The unit '%s' has a different name than '%s'.", strFirst, strSecond),
                    __LINE__, "CompareUnits");
    }
    // The fraction is compared part by part and not reduced: 1/2 and 2/4 differ although they
    // scale alike.
    if (poFirst->GetDenominator() != poSecond->GetDenominator() ||
        poFirst->GetNumerator() != poSecond->GetNumerator() || poFirst->GetOffset() != poSecond->GetOffset())
    {
        return Fail(ERR_FAILED, cString::Format("The units '%s' and '%s' do not match.", strFirst, strSecond),
                    __LINE__, "CompareUnits");
    }
    // A unit pair met again on its own path (units referring to each other)
    // counts as equal.
    if (Has(uiFlags, cDDLCompare::ICMP_NoRecursion) || OnPath(oScope.m_vecUnits, poFirst, poSecond) ||
        oScope.KnownEqual(poFirst, poSecond, uiFlags))
    {
        return ERR_NOERROR;
    }
    // Must stay alive during the loop below, since the nested comparisons recognise a cycle by
    // finding this pair in m_vecUnits.
    const cPathEntry<cDDLUnit> oEntry(oScope.m_vecUnits, poFirst, poSecond);
    const tDDLRefUnitVec& vecFirst = poFirst->GetRefUnits();
    const tDDLRefUnitVec& vecSecond = poSecond->GetRefUnits();
    // The loop below walks only the first vector and cannot notice reference units that exist in
    // the second alone, so the sizes have to be compared separately.
    const tResult oSizes = CompareSizes(vecFirst, vecSecond, uiFlags, "refunits", cDDLCompare::ICMP_Subset);
    if (oSizes.IsFailed())
    {
        return oSizes;
    }
    for (const cDDLRefUnit* poRefUnit : vecFirst)
    {
        if (poRefUnit == nullptr)
        {
            continue;
        }
        // Reference units are paired by name and not by position, even without ICMP_Names: m, s in
        // the first unit matches s, m in the second. A name without a partner is reported as
        // ERR_NOT_FOUND.
        const auto itMatch =
            std::find_if(vecSecond.begin(), vecSecond.end(), cDDLCompareFunctor<cDDLRefUnit>(poRefUnit->GetName()));
        if (itMatch == vecSecond.end())
        {
            return Fail(ERR_NOT_FOUND,
                        cString::Format("The reference unit '%s' of unit '%s' is not available in the second "
                                        "description.",
                                        poRefUnit->GetName().GetPtr(), strFirst),
                        __LINE__, "CompareUnits");
        }
        const tResult oCompared = CompareRefUnit(oScope, poRefUnit, *itMatch, uiFlags);
        if (oCompared.IsFailed())
        {
            return oCompared;
        }
    }
    // An inner pair of a cycle may be recorded while the outer pair is only assumed equal. That
    // holds up because a difference found later in the outer pair fails the entire comparison, and
    // the scope is not used any further.
    oScope.SetEqual(poFirst, poSecond, uiFlags);
    return ERR_NOERROR;
}

// Finds the concrete kind by dynamic_cast and passes the pair on. A base unit against a unit is
// not an ordinary difference: it gives ERR_UNEXPECTED rather than ERR_FAILED.
tResult CompareUnit(cScope& oScope, const IDDLUnit* poFirst, const IDDLUnit* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "unit", oResult, "IsEqual"))
    {
        return oResult;
    }
    const cDDLBaseunit* poFirstBase = dynamic_cast<const cDDLBaseunit*>(poFirst);
    const cDDLBaseunit* poSecondBase = dynamic_cast<const cDDLBaseunit*>(poSecond);
    if (poFirstBase != nullptr && poSecondBase != nullptr)
    {
        return CompareBaseUnitsOf(poFirstBase, poSecondBase, uiFlags);
    }
    const cDDLUnit* poFirstUnit = dynamic_cast<const cDDLUnit*>(poFirst);
    const cDDLUnit* poSecondUnit = dynamic_cast<const cDDLUnit*>(poSecond);
    if (poFirstUnit != nullptr && poSecondUnit != nullptr)
    {
        return CompareUnitsOf(oScope, poFirstUnit, poSecondUnit, uiFlags);
    }
    return Fail(ERR_UNEXPECTED,
                cString::Format(poFirstBase != nullptr
                                    ? "The first unit '%s' is a base unit and the second '%s' is a unit"
                                    : "The first unit  '%s' is a unit and the second '%s' is a base unit",
                                poFirst->GetName().GetPtr(), poSecond->GetName().GetPtr()),
                __LINE__, "IsEqual");
}

// Compares a basic type by its own attributes only, so it needs no scope. Array size, unit,
// alignment, bit count and array size source count under any flags; here the unit is a plain text
// and does not depend on ICMP_Units.
tResult CompareDataTypesOf(const cDDLDataType* poFirst, const cDDLDataType* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "data type", oResult, "CompareDataTypes"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    // Data types count with their names whatever the flags.
    if (poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The datatypes '%s' and '%s' do not match.", strFirst, poSecond->GetName().GetPtr()),
                    __LINE__, "CompareDataTypes");
    }
    if ((Has(uiFlags, cDDLCompare::ICMP_Descriptions) && poFirst->GetDescription() != poSecond->GetDescription()) ||
        poFirst->GetArraysize() != poSecond->GetArraysize() || poFirst->GetUnit() != poSecond->GetUnit() ||
        poFirst->GetAlignment() != poSecond->GetAlignment() || poFirst->GetNumBits() != poSecond->GetNumBits() ||
        poFirst->GetArraySizeSource() != poSecond->GetArraySizeSource())
    {
        // Differences in the attributes give ERR_NOT_FOUND, while a different name gives
        // ERR_FAILED above. Keep the codes apart for callers that look at more than IsFailed.
        return Fail(ERR_NOT_FOUND,
                    cString::Format("The datatype '%s' is different in the second description.", strFirst), __LINE__,
                    "CompareDataTypes");
    }
    // A limit set on one side only is a difference too: min "0" against no min fails, no min on
    // both sides passes.
    if (Has(uiFlags, cDDLCompare::ICMP_ValueAttributes) &&
        (OptionalDiffers(poFirst->IsMinValid(), poFirst->GetMinValue(), poSecond->IsMinValid(),
                         poSecond->GetMinValue()) ||
         OptionalDiffers(poFirst->IsMaxValid(), poFirst->GetMaxValue(), poSecond->IsMaxValid(),
                         poSecond->GetMaxValue())))
    {
        return Fail(ERR_NOT_FOUND,
                    cString::Format("The datatype min/max attributes of '%s' are different in the second description.",
                                    strFirst),
                    __LINE__, "CompareDataTypes");
    }
    return ERR_NOERROR;
}

tResult CompareEnumsOf(const cDDLEnum* poFirst, const cDDLEnum* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "enum", oResult, "CompareEnums"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The enum '%s' has a different name than '%s'.", strFirst,
                                    poSecond->GetName().GetPtr()),
                    __LINE__, "CompareEnums");
    }
    if (poFirst->GetType() != poSecond->GetType())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The enum '%s' has a different type in the second description.", strFirst),
                    __LINE__, "CompareEnums");
    }
    // The same values in another order differ.
    if (!Has(uiFlags, cDDLCompare::ICMP_NoEnumValues) && poFirst->GetValues() != poSecond->GetValues())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The values of enum '%s' are different in the second description.", strFirst),
                    __LINE__, "CompareEnums");
    }
    return ERR_NOERROR;
}

// Declared ahead because types recurse in a ring: CompareType calls CompareStructsOf, that calls
// CompareElement for each element pair, and that calls CompareType for the elements' types.
tResult CompareType(cScope& oScope, const IDDLDataType* poFirst, const IDDLDataType* poSecond, unsigned int uiFlags);

// Runs through a table of optional attributes and reports the first one that differs, so the row
// order decides the message when several differ. Both elements must be non-null.
tResult ValuesDiffer(const cDDLElement* poFirst, const cDDLElement* poSecond)
{
    // One row per attribute. A further optional value needs a validity method, a getter and a
    // message with two '%s', the first for the first element's name and the second for the
    // other's.
    struct tValue
    {
        tBool (cDDLElement::*pfnValid)() const;
        // A plain function pointer, so the lambdas in the table must not capture anything. They
        // give every getter the same signature with a cString result.
        cString (*pfnValue)(const cDDLElement&);
        const tChar* strMessage;
    };
    static const tValue s_aValues[] = {
        {&cDDLElement::IsDefaultValid, [](const cDDLElement& oElement) { return oElement.GetDefaultValue(); },
         "The default values of the elements '%s' and '%s' do not match."},
        {&cDDLElement::IsScaleValid, [](const cDDLElement& oElement) { return oElement.GetScaleValue(); },
         "The scale values of the elements '%s' and '%s' do not match."},
        {&cDDLElement::IsOffsetValid, [](const cDDLElement& oElement) { return oElement.GetOffsetValue(); },
         "The offset values of the elements '%s' and '%s' do not match."},
        {&cDDLElement::IsMinValid, [](const cDDLElement& oElement) { return oElement.GetMinValue(); },
         "The min values of the elements '%s' and '%s' do not match."},
        {&cDDLElement::IsMaxValid, [](const cDDLElement& oElement) { return oElement.GetMaxValue(); },
         "The max values of the elements '%s' and '%s' do not match."},
    };
    for (const tValue& sValue : s_aValues)
    {
        // The getters are called on both elements even when a value is not valid; OptionalDiffers
        // then ignores the text.
        if (OptionalDiffers((poFirst->*sValue.pfnValid)(), sValue.pfnValue(*poFirst), (poSecond->*sValue.pfnValid)(),
                            sValue.pfnValue(*poSecond)))
        {
            return Fail(ERR_FAILED,
                        cString::Format(sValue.strMessage, poFirst->GetName().GetPtr(), poSecond->GetName().GetPtr()),
                        __LINE__, "IsEqual");
        }
    }
    return ERR_NOERROR;
}

// Checks the element's own attributes first and follows unit and type last. The first difference
// ends it, so an element that differs in both array size and name is reported for its array size.
tResult CompareElement(cScope& oScope, const cDDLElement* poFirst, const cDDLElement* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "element", oResult, "IsEqual"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    // Shortens the messages that need just the two names. The line is passed in, so that the
    // stored error points at the failed check and not at the lambda.
    const auto fnFail = [strFirst, strSecond](const tResult& oCode, const tChar* strMessage, tInt32 nLine)
    { return Fail(oCode, cString::Format(strMessage, strFirst, strSecond), nLine, "IsEqual"); };
    if (Has(uiFlags, cDDLCompare::ICMP_Alignment) && poFirst->GetAlignment() != poSecond->GetAlignment())
    {
        return fnFail(ERR_FAILED, "The alignments of the elements '%s' and '%s' do not match.", __LINE__);
    }
    if (poFirst->GetArraysize() != poSecond->GetArraysize())
    {
        return fnFail(ERR_FAILED, "The arraysizes of the elements '%s' and '%s' do not match.", __LINE__);
    }
    // Constant values count under any flags, unlike the default, scale, offset, min and max
    // values, which need ICMP_ValueAttributes.
    if (poFirst->GetConstantValue() != poSecond->GetConstantValue())
    {
        return fnFail(ERR_FAILED, "The constant values of the elements '%s' and '%s' do not match.", __LINE__);
    }
    if (Has(uiFlags, cDDLCompare::ICMP_ValueAttributes))
    {
        const tResult oValues = ValuesDiffer(poFirst, poSecond);
        if (oValues.IsFailed())
        {
            return oValues;
        }
    }
    if (poFirst->IsDynamic() != poSecond->IsDynamic())
    {
        return fnFail(ERR_FAILED, "One of the elements '%s' and '%s' is dynamic the other not.", __LINE__);
    }
    // The source is a name, so its text counts only with ICMP_Names. Inside a struct,
    // CompareStructsOf additionally makes sure that both sources refer to the element at the same
    // index.
    if (poFirst->IsDynamic() && Has(uiFlags, cDDLCompare::ICMP_Names) &&
        poFirst->GetArraySizeSource() != poSecond->GetArraySizeSource())
    {
        return fnFail(ERR_FAILED, "The element '%s' has a different arraysize specifier than '%s'.", __LINE__);
    }
    if (Has(uiFlags, cDDLCompare::ICMP_Positions))
    {
        if (poFirst->GetBitpos() != poSecond->GetBitpos())
        {
            return fnFail(ERR_FAILED, "The bitpos of the elements '%s' and '%s' does not match.", __LINE__);
        }
        if (poFirst->GetBytepos() != poSecond->GetBytepos())
        {
            return fnFail(ERR_FAILED, "The bytepos of the elements '%s' and '%s' does not match.", __LINE__);
        }
        if (poFirst->GetByteorder() != poSecond->GetByteorder())
        {
            return fnFail(ERR_FAILED, "The byteorder of the elements '%s' and '%s' does not match.", __LINE__);
        }
    }
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return fnFail(ERR_FAILED, "The element '%s' has a different name than '%s'.", __LINE__);
    }
    // Uses the type texts of the elements, which are at hand even when a type object is missing on
    // one side.
    const cString strTypesDiffer =
        cString::Format("The data types of the elements '%s(%s)' and '%s(%s)' do not match.", strFirst,
                        poFirst->GetType().GetPtr(), strSecond, poSecond->GetType().GetPtr());
    if (!Has(uiFlags, cDDLCompare::ICMP_NoRecursion))
    {
        // Units are left out without ICMP_Units. With it, a unit object on one side only is a
        // difference, and two missing unit objects are equal.
        if (Has(uiFlags, cDDLCompare::ICMP_Units))
        {
            const IDDLUnit* poFirstUnit = poFirst->GetUnitObject();
            const IDDLUnit* poSecondUnit = poSecond->GetUnitObject();
            if ((poFirstUnit == nullptr) != (poSecondUnit == nullptr))
            {
                return fnFail(ERR_FAILED, "The units of the elements '%s' and '%s' do not match.", __LINE__);
            }
            if (poFirstUnit != nullptr)
            {
                const tResult oUnits = CompareUnit(oScope, poFirstUnit, poSecondUnit, uiFlags);
                if (oUnits.IsFailed())
                {
                    return oUnits;
                }
            }
        }
        const IDDLDataType* poFirstType = poFirst->GetTypeObject();
        const IDDLDataType* poSecondType = poSecond->GetTypeObject();
        if ((poFirstType == nullptr) != (poSecondType == nullptr))
        {
            return Fail(ERR_FAILED, strTypesDiffer, __LINE__, "IsEqual");
        }
        // Neither side has a type object, so nothing is left to compare and the elements are
        // equal, even if their type texts differ.
        if (poFirstType == nullptr)
        {
            return ERR_NOERROR;
        }
        // CompareType would refuse basic types with different names as well. Checking here first
        // puts the element names into the message next to the type names.
        if (dynamic_cast<const cDDLDataType*>(poFirstType) != nullptr &&
            dynamic_cast<const cDDLDataType*>(poSecondType) != nullptr &&
            poFirstType->GetName() != poSecondType->GetName())
        {
            return Fail(ERR_FAILED,
                        cString::Format("The data types of the elements '%s(%s)' and '%s(%s)' do not match.", strFirst,
                                        poFirstType->GetName().GetPtr(), strSecond, poSecondType->GetName().GetPtr()),
                        __LINE__, "IsEqual");
        }
        return CompareType(oScope, poFirstType, poSecondType, uiFlags);
    }
    // Without recursion the type and unit objects are not touched and only their names are
    // compared. The unit name therefore needs both ICMP_Names and ICMP_Units.
    if (Has(uiFlags, cDDLCompare::ICMP_Names))
    {
        if (poFirst->GetType() != poSecond->GetType())
        {
            return Fail(ERR_FAILED, strTypesDiffer, __LINE__, "IsEqual");
        }
        if (Has(uiFlags, cDDLCompare::ICMP_Units) && poFirst->GetUnit() != poSecond->GetUnit())
        {
            return Fail(ERR_FAILED,
                        cString::Format("The units of the elements '%s(%s)' and '%s(%s)' do not match.", strFirst,
                                        poFirst->GetUnit().GetPtr(), strSecond, poSecond->GetUnit().GetPtr()),
                        __LINE__, "IsEqual");
        }
    }
    return ERR_NOERROR;
}

/// The index of the element before @p szIndex whose name is the array size
/// source of the element at @p szIndex; -1 when there is none.
tInt64 SizeElementIndex(const tDDLElementVec& vecElements, tSize szIndex)
{
    const auto itEnd = vecElements.begin() + static_cast<std::ptrdiff_t>(szIndex);
    const auto itFound =
        std::find_if(vecElements.begin(), itEnd,
                     cDDLCompareFunctor<cDDLElement>(vecElements[szIndex]->GetArraySizeSource()));
    return itFound != itEnd ? itFound - vecElements.begin() : -1;
}

// Works in three stages: the struct's own attributes, the exits for known or cyclic pairs, then
// the elements one by one. The order matters, because the attributes are to be compared even when
// the elements are not walked.
tResult CompareStructsOf(cScope& oScope, const cDDLComplex* poFirst, const cDDLComplex* poSecond,
                         unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "struct", oResult, "CompareStructs"))
    {
        return oResult;
    }
    // One object is equal to itself under any flags; a struct of a cycle
    // is not walked again for it.
    if (poFirst == poSecond)
    {
        return ERR_NOERROR;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The struct '%s' has a different name than '%s'.", strFirst, strSecond), __LINE__,
                    "CompareStructs");
    }
    if (Has(uiFlags, cDDLCompare::ICMP_Versions) && poFirst->GetVersion() != poSecond->GetVersion())
    {
        return Fail(ERR_FAILED, cString::Format("The versions of '%s' and '%s' do not match.", strFirst, strSecond),
                    __LINE__, "CompareStructs");
    }
    if (Has(uiFlags, cDDLCompare::ICMP_Comments) && poFirst->GetComment() != poSecond->GetComment())
    {
        return Fail(ERR_FAILED, cString::Format("The comments of '%s' and '%s' do not match.", strFirst, strSecond),
                    __LINE__, "CompareStructs");
    }
    if (Has(uiFlags, cDDLCompare::ICMP_Alignment) && poFirst->GetAlignment() != poSecond->GetAlignment())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The alignments of '%s' %d and '%s' %d do not match.", strFirst,
                                    static_cast<int>(poFirst->GetAlignment()), strSecond,
                                    static_cast<int>(poSecond->GetAlignment())),
                    __LINE__, "CompareStructs");
    }
    // With ICMP_NoRecursion the struct ends after its own attributes, and not even the number of
    // elements counts. A pair found equal before returns here too, ahead of the nesting limit
    // below.
    if (Has(uiFlags, cDDLCompare::ICMP_NoRecursion) || oScope.KnownEqual(poFirst, poSecond, uiFlags))
    {
        return ERR_NOERROR;
    }
    // Structs that contain each other would be compared without end.
    if (OnPath(oScope.m_vecStructs, poFirst, poSecond) || oScope.m_vecStructs.size() >= s_szMaxNesting)
    {
        return Fail(ERR_FAILED, cString::Format("Unresolvable recursion in struct '%s'.", strFirst), __LINE__,
                    "CompareStructs");
    }
    const cPathEntry<cDDLComplex> oEntry(oScope.m_vecStructs, poFirst, poSecond);

    const tDDLElementVec& vecFirst = poFirst->GetElements();
    const tDDLElementVec& vecSecond = poSecond->GetElements();
    const tBool bSubset = Has(uiFlags, cDDLCompare::ICMP_Subset);
    // With ICMP_Subset the second struct may have more elements. The first must not, because the
    // loop below uses its index on both vectors.
    if (bSubset)
    {
        if (vecFirst.size() > vecSecond.size())
        {
            return Fail(ERR_FAILED,
                        cString::Format("The there are more elements in '%s' than in '%s'.", strFirst, strSecond),
                        __LINE__, "CompareStructs");
        }
    }
    else if (vecFirst.size() != vecSecond.size())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The amount of elements in '%s' and '%s' is not equal.", strFirst, strSecond),
                    __LINE__, "CompareStructs");
    }
    // Elements are paired by position and not by name. In subset mode the first struct is thus
    // matched with the beginning of the second: 3 elements against 5 compares indices 0 to 2 and
    // ignores 3 and 4.
    for (tSize szIndex = 0; szIndex < vecFirst.size(); ++szIndex)
    {
        const cDDLElement* poFirstElement = vecFirst[szIndex];
        const cDDLElement* poSecondElement = vecSecond[szIndex];
        // CompareElement settles the missing cases: null on both sides is equal and the loop goes
        // on, null on one side fails. After this block both elements can be dereferenced.
        if (poFirstElement == nullptr || poSecondElement == nullptr)
        {
            const tResult oMissing = CompareElement(oScope, poFirstElement, poSecondElement, uiFlags);
            if (oMissing.IsFailed())
            {
                return oMissing;
            }
            continue;
        }
        const tChar* strFirstElement = poFirstElement->GetName().GetPtr();
        const tChar* strSecondElement = poSecondElement->GetName().GetPtr();
        // Has to come before the search for the size elements, which makes sense only when both
        // arrays are dynamic. The message also names the structs, which CompareElement does not
        // know.
        if (poFirstElement->IsDynamic() != poSecondElement->IsDynamic())
        {
            return Fail(ERR_FAILED,
                        cString::Format("One of the elements '%s.%s' and '%s.%s' is dynamic the other not.", strFirst,
                                        strFirstElement, strSecond, strSecondElement),
                        __LINE__, "CompareStructs");
        }
        if (poFirstElement->IsDynamic())
        {
            // The size elements are compared by index and not by name. Sources "n" and "count"
            // match here if both stand at index 0; with ICMP_Names, CompareElement still refuses
            // the different texts.
            const tInt64 nFirstSize = SizeElementIndex(vecFirst, szIndex);
            if (nFirstSize < 0)
            {
                // A source that cannot be resolved gives ERR_INVALID_ARG, since the fault lies in
                // one struct on its own and is not a difference between the two.
                return Fail(ERR_INVALID_ARG,
                            cString::Format("The array size element specified in '%s.%s' could not be found",
                                            strFirst, strFirstElement),
                            __LINE__, "CompareStructs");
            }
            const tInt64 nSecondSize = SizeElementIndex(vecSecond, szIndex);
            if (nSecondSize < 0)
            {
                return Fail(ERR_INVALID_ARG,
                            cString::Format("The array size element specified in '%s.%s' could not be found",
                                            strSecond, strSecondElement),
                            __LINE__, "CompareStructs");
            }
            if (nFirstSize != nSecondSize)
            {
                return Fail(ERR_FAILED,
                            cString::Format("The referenced dynamic array size element of the elements '%s.%s' and "
                                            "'%s.%s' do not match.",
                                            strFirst, strFirstElement, strSecond, strSecondElement),
                            __LINE__, "CompareStructs");
            }
        }
        // In subset mode only the first struct's last element counts with
        // the flags given.
        const unsigned int uiElementFlags = !bSubset || szIndex + 1 == vecFirst.size() ? uiFlags : 0;
        const tResult oCompared = CompareElement(oScope, poFirstElement, poSecondElement, uiElementFlags);
        if (oCompared.IsFailed())
        {
            return oCompared;
        }
    }
    // Reached only after every element pair has passed. When another element uses the same two
    // structs under the same flags, the walk is skipped.
    oScope.SetEqual(poFirst, poSecond, uiFlags);
    return ERR_NOERROR;
}

// Gives the word for the message about two types of different kinds. Whatever is neither a struct
// nor an enum is called a basic data type.
const tChar* KindOf(const IDDLDataType* poType)
{
    if (dynamic_cast<const cDDLComplex*>(poType) != nullptr)
    {
        return "struct";
    }
    if (dynamic_cast<const cDDLEnum*>(poType) != nullptr)
    {
        return "enum";
    }
    return "basic data type";
}

// Passes the pair on only when both sides have the same concrete kind. Mixed kinds, such as a
// struct against an enum, fall through to ERR_UNEXPECTED, which sets them apart from two types of
// one kind that differ.
tResult CompareType(cScope& oScope, const IDDLDataType* poFirst, const IDDLDataType* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "type", oResult, "IsEqual"))
    {
        return oResult;
    }
    const cDDLDataType* poFirstDataType = dynamic_cast<const cDDLDataType*>(poFirst);
    const cDDLDataType* poSecondDataType = dynamic_cast<const cDDLDataType*>(poSecond);
    if (poFirstDataType != nullptr && poSecondDataType != nullptr)
    {
        return CompareDataTypesOf(poFirstDataType, poSecondDataType, uiFlags);
    }
    const cDDLComplex* poFirstStruct = dynamic_cast<const cDDLComplex*>(poFirst);
    const cDDLComplex* poSecondStruct = dynamic_cast<const cDDLComplex*>(poSecond);
    if (poFirstStruct != nullptr && poSecondStruct != nullptr)
    {
        return CompareStructsOf(oScope, poFirstStruct, poSecondStruct, uiFlags);
    }
    const cDDLEnum* poFirstEnum = dynamic_cast<const cDDLEnum*>(poFirst);
    const cDDLEnum* poSecondEnum = dynamic_cast<const cDDLEnum*>(poSecond);
    if (poFirstEnum != nullptr && poSecondEnum != nullptr)
    {
        return CompareEnumsOf(poFirstEnum, poSecondEnum, uiFlags);
    }
    return Fail(ERR_UNEXPECTED,
                cString::Format("The first type '%s' is a %s and the second '%s' is a %s.", NameOf(poFirst),
                                KindOf(poFirst), NameOf(poSecond), KindOf(poSecond)),
                __LINE__, "IsEqual");
}

tResult CompareStreamStruct(cScope& oScope, const cDDLStreamStruct* poFirst, const cDDLStreamStruct* poSecond,
                            unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "stream struct", oResult, "IsEqual"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    // Byte position and name share one message, so the text alone does not tell which of them
    // differed.
    if ((Has(uiFlags, cDDLCompare::ICMP_Positions) && poFirst->GetBytepos() != poSecond->GetBytepos()) ||
        (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName()))
    {
        return Fail(ERR_FAILED, cString::Format("The stream structs '%s' and '%s' are not equal", strFirst, strSecond),
                    __LINE__, "IsEqual");
    }
    const cString strTypesDiffer =
        cString::Format("The types of the stream structs '%s(%s)' and '%s(%s)' do not match.", strFirst,
                        poFirst->GetType().GetPtr(), strSecond, poSecond->GetType().GetPtr());
    if (!Has(uiFlags, cDDLCompare::ICMP_NoRecursion))
    {
        const cDDLComplex* poFirstType = poFirst->GetTypeObject();
        const cDDLComplex* poSecondType = poSecond->GetTypeObject();
        if ((poFirstType == nullptr) != (poSecondType == nullptr))
        {
            return Fail(ERR_FAILED, strTypesDiffer, __LINE__, "IsEqual");
        }
        // The explicit tResult gives both branches of the conditional the same type. Two missing
        // types are equal; otherwise the pair goes through CompareType to the struct comparison.
        return poFirstType == nullptr ? tResult(ERR_NOERROR)
                                      : CompareType(oScope, poFirstType, poSecondType, uiFlags);
    }
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetType() != poSecond->GetType())
    {
        return Fail(ERR_FAILED, strTypesDiffer, __LINE__, "IsEqual");
    }
    return ERR_NOERROR;
}

// Compares the stream's own attributes, then its struct type, then its stream structs by position.
// One scope serves all of them, so a struct used by several stream structs under the same flags is
// walked once.
tResult CompareStream(cScope& oScope, const cDDLStream* poFirst, const cDDLStream* poSecond, unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "stream", oResult, "IsEqual"))
    {
        return oResult;
    }
    const tChar* strFirst = poFirst->GetName().GetPtr();
    const tChar* strSecond = poSecond->GetName().GetPtr();
    if (Has(uiFlags, cDDLCompare::ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The stream '%s' has a different name than '%s'.", strFirst, strSecond), __LINE__,
                    "IsEqual");
    }
    const cString strDifferent = cString::Format("The stream '%s' is different in the second description", strFirst);
    if ((Has(uiFlags, cDDLCompare::ICMP_Versions) && poFirst->GetDDLVersion() != poSecond->GetDDLVersion()) ||
        (Has(uiFlags, cDDLCompare::ICMP_Descriptions) && poFirst->GetDescription() != poSecond->GetDescription()))
    {
        return Fail(ERR_FAILED, strDifferent, __LINE__, "IsEqual");
    }
    // The struct type is compared even without recursion.
    const cDDLComplex* poFirstType = poFirst->GetTypeObject();
    const cDDLComplex* poSecondType = poSecond->GetTypeObject();
    if ((poFirstType == nullptr) != (poSecondType == nullptr))
    {
        return Fail(ERR_FAILED, strDifferent, __LINE__, "IsEqual");
    }
    if (poFirstType != nullptr)
    {
        // With ICMP_NoRecursion the flag is passed along, so the struct comparison stops after
        // name, version, comment and alignment, each where its flag is set.
        const tResult oTypes = CompareType(oScope, poFirstType, poSecondType, uiFlags);
        if (oTypes.IsFailed())
        {
            return oTypes;
        }
    }
    if (Has(uiFlags, cDDLCompare::ICMP_NoRecursion))
    {
        return ERR_NOERROR;
    }
    const tDDLStreamStructVec& vecFirst = poFirst->GetStructs();
    const tDDLStreamStructVec& vecSecond = poSecond->GetStructs();
    const tBool bSubset = Has(uiFlags, cDDLCompare::ICMP_Subset);
    // The same rule as for struct elements: the first stream may have fewer structs in subset mode
    // but not more, which keeps the index into vecSecond in range below.
    if (bSubset)
    {
        if (vecFirst.size() > vecSecond.size())
        {
            return Fail(ERR_FAILED,
                        cString::Format("The there are more structs in '%s' in the second description", strFirst),
                        __LINE__, "IsEqual");
        }
    }
    else if (vecFirst.size() != vecSecond.size())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The stream '%s' has a different amount of structs in the second description.",
                                    strFirst),
                    __LINE__, "IsEqual");
    }
    for (tSize szIndex = 0; szIndex < vecFirst.size(); ++szIndex)
    {
        // As for struct elements, only the last stream struct of the first stream gets the
        // caller's flags in subset mode. The earlier ones are compared under 0, which ignores byte
        // positions and names but still follows their types.
        const unsigned int uiStructFlags = !bSubset || szIndex + 1 == vecFirst.size() ? uiFlags : 0;
        // Null entries may be passed on as they are, because CompareStreamStruct handles a missing
        // side itself.
        const tResult oCompared = CompareStreamStruct(oScope, vecFirst[szIndex], vecSecond[szIndex], uiStructFlags);
        if (oCompared.IsFailed())
        {
            return oCompared;
        }
    }
    return ERR_NOERROR;
}

} // namespace

// Needs no scope, as a basic type leads to no further entity; the same goes for enums, base units
// and prefixes.
tResult CompareDataTypes(const cDDLDataType* poFirst, const cDDLDataType* poSecond, unsigned int uiFlags)
{
    return CompareDataTypesOf(poFirst, poSecond, uiFlags);
}

tResult CompareEnums(const cDDLEnum* poFirst, const cDDLEnum* poSecond, unsigned int uiFlags)
{
    return CompareEnumsOf(poFirst, poSecond, uiFlags);
}

tResult CompareBaseUnits(const cDDLBaseunit* poFirst, const cDDLBaseunit* poSecond, unsigned int uiFlags)
{
    return CompareBaseUnitsOf(poFirst, poSecond, uiFlags);
}

tResult CompareUnits(const cDDLUnit* poFirst, const cDDLUnit* poSecond, unsigned int uiFlags)
{
    // A new scope for each call: nothing found equal here is carried over to a later call, by
    // which time the objects may have changed or their addresses been reused.
    cScope oScope;
    return CompareUnitsOf(oScope, poFirst, poSecond, uiFlags);
}

tResult CompareStructs(const cDDLComplex* poFirst, const cDDLComplex* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareStructsOf(oScope, poFirst, poSecond, uiFlags);
}

tResult cDDLCompare::IsEqual(const cDDLPrefix* poFirst, const cDDLPrefix* poSecond, unsigned int uiFlags)
{
    return ComparePrefixes(poFirst, poSecond, uiFlags);
}

// Takes either kind of unit and finds the concrete one itself, while CompareUnits and
// CompareBaseUnits expect the caller to know it.
tResult cDDLCompare::IsEqual(const IDDLUnit* poFirst, const IDDLUnit* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareUnit(oScope, poFirst, poSecond, uiFlags);
}

// Entry for basic types, enums and structs alike; two types of different kinds give
// ERR_UNEXPECTED.
tResult cDDLCompare::IsEqual(const IDDLDataType* poFirst, const IDDLDataType* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareType(oScope, poFirst, poSecond, uiFlags);
}

tResult cDDLCompare::IsEqual(const cDDLStream* poFirst, const cDDLStream* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareStream(oScope, poFirst, poSecond, uiFlags);
}

tResult cDDLCompare::IsEqual(const cDDLRefUnit* poFirst, const cDDLRefUnit* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareRefUnit(oScope, poFirst, poSecond, uiFlags);
}

// Compares the two elements outside their structs. The check that dynamic arrays refer to a size
// element at the same index belongs to the struct comparison and does not take place here.
tResult cDDLCompare::IsEqual(const cDDLElement* poFirst, const cDDLElement* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareElement(oScope, poFirst, poSecond, uiFlags);
}

tResult cDDLCompare::IsEqual(const cDDLStreamStruct* poFirst, const cDDLStreamStruct* poSecond, unsigned int uiFlags)
{
    cScope oScope;
    return CompareStreamStruct(oScope, poFirst, poSecond, uiFlags);
}

tResult cDDLCompare::IsEqual(const cDDLExtDeclaration* poFirst, const cDDLExtDeclaration* poSecond,
                             unsigned int uiFlags)
{
    tResult oResult;
    if (EndsAtMissing(poFirst, poSecond, "ext declaration", oResult, "IsEqual"))
    {
        return oResult;
    }
    if (Has(uiFlags, ICMP_Names) && poFirst->GetName() != poSecond->GetName())
    {
        return Fail(ERR_FAILED,
                    cString::Format("The ext declaration '%s' has a different name than '%s'.",
                                    poFirst->GetName().GetPtr(), poSecond->GetName().GetPtr()),
                    __LINE__, "IsEqual");
    }
    // The value counts under any flags and gives ERR_NOT_FOUND when it differs, whereas a
    // different name gives ERR_FAILED and is looked at only with ICMP_Names.
    if (poFirst->GetValue() != poSecond->GetValue())
    {
        return Fail(ERR_NOT_FOUND,
                    cString::Format("The external declaration '%s' is different in the second description.",
                                    poFirst->GetName().GetPtr()),
                    __LINE__, "IsEqual");
    }
    return ERR_NOERROR;
}

} // namespace vexo_ddl
