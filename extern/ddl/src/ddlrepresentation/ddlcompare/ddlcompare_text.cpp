// The comparisons of one named entity of each of two DDL texts, and the
// import of two texts for one call.
#include <vexo_ddl/ddlrepresentation/ddlcompare.h>

#include "ddlcompare_items.h"

namespace vexo_ddl
{
namespace detail
{

// A failed first import ends the work, so Result() holds the first failure, and First() and
// Second() may only be dereferenced once Result() is known to be good. Without bWithDefaults
// m_poDefaults stays null, and Create then imports each text with no reference.
cImportedPair::cImportedPair(const cString& strFirst, const cString& strSecond, tBool bWithDefaults)
{
    if (bWithDefaults)
    {
        m_poDefaults.reset(cDDLDescription::CreateDefault(4.0, 1, true));
    }
    m_oResult = m_oFirst.Create(strFirst, m_poDefaults.get());
    if (m_oResult.IsOk())
    {
        m_oResult = m_oSecond.Create(strSecond, m_poDefaults.get());
    }
}

} // namespace detail

namespace
{

// The line comes from the caller, since __LINE__ written here would report this helper for every
// failure.
tResult Fail(const tResult& oCode, const cString& strMessage, tInt32 nLine, const tChar* strFunction)
{
    return detail::CompareFailure(oCode, strMessage, nLine, __FILE__, strFunction);
}

/// The entity of each name in its description, or the failure naming the
/// one that is not defined.
template <typename T, typename LOOKUP>
tResult LookUp(const detail::cImportedPair& oImported, const cString& strFirstName, const cString& strSecondName,
               LOOKUP fnLookup, const tChar* strKind, const T*& poFirst, const T*& poSecond,
               const tChar* strFunction)
{
    // Dereferences the descriptions unchecked, so callers must have tested Result() before. T
    // follows from the pointer arguments and fnLookup picks the getter, which lets prefixes and
    // streams share the code.
    poFirst = fnLookup(*oImported.First(), strFirstName);
    if (poFirst == nullptr)
    {
        return Fail(ERR_NOT_FOUND,
                    cString::Format("The %s '%s' is not definied within the first DDL.", strKind, strFirstName.GetPtr()),
                    __LINE__, strFunction);
    }
    // Reached only with the first entity found: if both names are undefined, the failure names the
    // first and poSecond stays as the caller set it.
    poSecond = fnLookup(*oImported.Second(), strSecondName);
    if (poSecond == nullptr)
    {
        return Fail(ERR_NOT_FOUND,
                    cString::Format("The %s '%s' is not definied within the second DDL.", strKind,
                                    strSecondName.GetPtr()),
                    __LINE__, strFunction);
    }
    return ERR_NOERROR;
}

/// A data type, struct or enum found by name in one description.
struct tFoundType
{
    // All three kinds are looked up independently, so more than one pointer may be set when a name
    // is used for several kinds.
    tFoundType(const cDDLDescription& oDescription, const cString& strName)
        : poDataType(oDescription.GetDataTypeByName(strName)),
          poStruct(oDescription.GetStructByName(strName)),
          poEnum(oDescription.GetEnumByName(strName))
    {
    }

    tBool Any() const { return poDataType != nullptr || poStruct != nullptr || poEnum != nullptr; }
    // Meant for a name that was found: with all three pointers null it still answers "basic data
    // type". A struct goes before an enum of the same name.
    const tChar* Kind() const
    {
        return poStruct != nullptr ? "struct" : poEnum != nullptr ? "enum" : "basic data type";
    }

    // The entities belong to the description that was searched, so these pointers are good only as
    // long as its import lives.
    const cDDLDataType* poDataType;
    const cDDLComplex* poStruct;
    const cDDLEnum* poEnum;
};

/// A base unit or unit found by name in one description.
struct tFoundUnit
{
    tFoundUnit(const cDDLDescription& oDescription, const cString& strName)
        : poBaseunit(oDescription.GetBaseunitByName(strName)), poUnit(oDescription.GetUnitByName(strName))
    {
    }

    const cDDLBaseunit* poBaseunit;
    const cDDLUnit* poUnit;
};

} // namespace

// Imports both texts, finds the named prefix in each and leaves the comparison to IsEqual. The two
// names may differ; whether that counts is up to IsEqual and uiFlags.
tResult cDDLCompare::IsEqualPrefix(const cString& strFirstName, const cString& strFirstDDL,
                                   const cString& strSecondName, const cString& strSecondDDL, unsigned int uiFlags)
{
    const detail::cImportedPair oImported(strFirstDDL, strSecondDDL, true);
    // Returned before any lookup, because after a failed import there may be no description to
    // dereference.
    if (oImported.Result().IsFailed())
    {
        return oImported.Result();
    }
    const cDDLPrefix* poFirst = nullptr;
    const cDDLPrefix* poSecond = nullptr;
    const tResult oFound = LookUp(
        oImported, strFirstName, strSecondName,
        [](const cDDLDescription& oDescription, const cString& strName) { return oDescription.GetPrefixByName(strName); },
        "prefix", poFirst, poSecond, "IsEqualPrefix");
    return oFound.IsFailed() ? oFound : IsEqual(poFirst, poSecond, uiFlags);
}

tResult cDDLCompare::IsEqualStream(const cString& strFirstName, const cString& strFirstDDL,
                                   const cString& strSecondName, const cString& strSecondDDL, unsigned int uiFlags)
{
    const detail::cImportedPair oImported(strFirstDDL, strSecondDDL, true);
    if (oImported.Result().IsFailed())
    {
        return oImported.Result();
    }
    const cDDLStream* poFirst = nullptr;
    const cDDLStream* poSecond = nullptr;
    const tResult oFound = LookUp(
        oImported, strFirstName, strSecondName,
        [](const cDDLDescription& oDescription, const cString& strName) { return oDescription.GetStreamByName(strName); },
        "stream", poFirst, poSecond, "IsEqualStream");
    // oImported has to outlive this call, since poFirst and poSecond point into its descriptions.
    return oFound.IsFailed() ? oFound : IsEqual(poFirst, poSecond, uiFlags);
}

// Unlike the prefix and stream comparisons, this one demands equal names whatever uiFlags says,
// and reports an undefined name as ERR_UNEXPECTED instead of ERR_NOT_FOUND.
tResult cDDLCompare::IsEqualUnit(const cString& strFirstName, const cString& strFirstDDL,
                                 const cString& strSecondName, const cString& strSecondDDL, unsigned int uiFlags)
{
    // Tested before the import, so "Metre" against "Second" gives ERR_FAILED without either text
    // being parsed.
    if (strFirstName != strSecondName)
    {
        return Fail(ERR_FAILED,
                    cString::Format("The units '%s' and '%s' do not match.", strFirstName.GetPtr(),
                                    strSecondName.GetPtr()),
                    __LINE__, "IsEqualUnit");
    }
    const detail::cImportedPair oImported(strFirstDDL, strSecondDDL, true);
    if (oImported.Result().IsFailed())
    {
        return oImported.Result();
    }
    const tFoundUnit sFirst(*oImported.First(), strFirstName);
    if (sFirst.poBaseunit == nullptr && sFirst.poUnit == nullptr)
    {
        return Fail(ERR_UNEXPECTED,
                    cString::Format("The units '%s' is not defined in the first description.", strFirstName.GetPtr()),
                    __LINE__, "IsEqualUnit");
    }
    const tFoundUnit sSecond(*oImported.Second(), strSecondName);
    if (sSecond.poBaseunit == nullptr && sSecond.poUnit == nullptr)
    {
        return Fail(ERR_UNEXPECTED,
                    cString::Format("The units '%s' is not defined in the second description.",
                                    strSecondName.GetPtr()),
                    __LINE__, "IsEqualUnit");
    }
    // Base units go first: a name that is both a base unit and a unit on both sides is compared as
    // a base unit only.
    if (sFirst.poBaseunit != nullptr && sSecond.poBaseunit != nullptr)
    {
        return CompareBaseUnits(sFirst.poBaseunit, sSecond.poBaseunit, uiFlags);
    }
    if (sFirst.poUnit != nullptr && sSecond.poUnit != nullptr)
    {
        return CompareUnits(sFirst.poUnit, sSecond.poUnit, uiFlags);
    }
    // Each side is now known to be exactly one of the two kinds, and not the same one, so testing
    // the first side's poBaseunit is enough to pick the right message.
    return Fail(ERR_UNEXPECTED,
                cString::Format(sFirst.poBaseunit == nullptr
                                    ? "The units '%s' is a unit in the first description and the unit '%s' is a base "
                                      "unit in the second."
                                    : "The units '%s' is a base unit in the first description and the unit '%s' is a "
                                      "unit in the second.",
                                strFirstName.GetPtr(), strSecondName.GetPtr()),
                __LINE__, "IsEqualUnit");
}

// The kinds are tried in the order data type, struct, enum, and the first that both sides have
// decides. The names may differ, so a struct tA can be compared with a struct tB.
tResult cDDLCompare::IsEqualType(const cString& strFirstName, const cString& strFirstDDL,
                                 const cString& strSecondName, const cString& strSecondDDL, unsigned int uiFlags)
{
    const detail::cImportedPair oImported(strFirstDDL, strSecondDDL, true);
    if (oImported.Result().IsFailed())
    {
        return oImported.Result();
    }
    const tFoundType sFirst(*oImported.First(), strFirstName);
    if (!sFirst.Any())
    {
        return Fail(ERR_UNEXPECTED,
                    cString::Format("The type '%s' is not defined in the first description.", strFirstName.GetPtr()),
                    __LINE__, "IsEqualType");
    }
    const tFoundType sSecond(*oImported.Second(), strSecondName);
    if (!sSecond.Any())
    {
        return Fail(ERR_UNEXPECTED,
                    cString::Format("The type '%s' is not defined in the second description.", strSecondName.GetPtr()),
                    __LINE__, "IsEqualType");
    }
    if (sFirst.poDataType != nullptr && sSecond.poDataType != nullptr)
    {
        return CompareDataTypes(sFirst.poDataType, sSecond.poDataType, uiFlags);
    }
    if (sFirst.poStruct != nullptr && sSecond.poStruct != nullptr)
    {
        return CompareStructs(sFirst.poStruct, sSecond.poStruct, uiFlags);
    }
    if (sFirst.poEnum != nullptr && sSecond.poEnum != nullptr)
    {
        return CompareEnums(sFirst.poEnum, sSecond.poEnum, uiFlags);
    }
    // No kind is common to both sides. With a struct tA and an enum tB the text reads: The first
    // type 'tA' is a struct and the second 'tB' is a enum.
    return Fail(ERR_UNEXPECTED,
                cString::Format("The first type '%s' is a %s and the second '%s' is a %s.", strFirstName.GetPtr(),
                                sFirst.Kind(), strSecondName.GetPtr(), sSecond.Kind()),
                __LINE__, "IsEqualType");
}

} // namespace vexo_ddl
