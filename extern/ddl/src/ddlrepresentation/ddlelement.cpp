/*
 * Implements an element that refers to a data type and an optional unit, and keeps its position,
 * array size and value limits beside them. The type decides whether the element counts as
 * initialized: m_bInit is set together with the type pointer, and the accessors test it before
 * they follow that pointer. Minimum, maximum, default, scale and offset are held as text, each
 * with a flag that says whether the text counts. Where the element has no valid minimum or maximum
 * of its own, the limit of its data type is used. Type and unit are plain pointers that the
 * methods here store and pass on but do not delete.
 */
#include <vexo_ddl/ddlrepresentation/ddlelement.h>

#include <vexo_ddl/ddlrepresentation/ddldatatype.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

// Starts without a type, so GetType gives an empty text and GetTypeObject nullptr until Create or
// SetType supplies one. Byte order and alignment hold the raw value 0 until then.
cDDLElement::cDDLElement()
    : m_poType(nullptr), m_poUnit(nullptr), m_bInit(false), m_ui32Bytepos(0), m_ui32Bitpos(0), m_ui32NumBits(0),
      m_ui32ArraySize(0), m_eByteorder(static_cast<cDDLByteorder::eByteorder>(0)),
      m_eAlignment(static_cast<cDDLAlignment::eDDLAlignment>(0)), m_bMinValid(false), m_bMaxValid(false),
      m_bDefaultValid(false), m_bScaleValid(false), m_bOffsetValid(false)
{
}

// Takes all values as given. Unlike Create, it accepts a null type: the element then keeps the
// other values but is not initialized.
cDDLElement::cDDLElement(IDDLDataType* poType,
                         const cString& strName,
                         tUInt32 ui32Bytepos,
                         tUInt32 ui32ArraySize,
                         cDDLByteorder::eByteorder eByteorder,
                         cDDLAlignment::eDDLAlignment eAlignment,
                         IDDLUnit* poUnit,
                         tUInt32 ui32Bitpos,
                         tUInt32 ui32NumBits,
                         const cString& strDescription,
                         const cString& strComment,
                         const cString& strArraySizeSource,
                         const cString& strConstantValue,
                         tBool bMinValid,
                         const cString& strMinValue,
                         tBool bMaxValid,
                         const cString& strMaxValue,
                         tBool bDefaultValid,
                         const cString& strDefaultValue,
                         tBool bScaleValid,
                         const cString& strScaleValue,
                         tBool bOffsetValid,
                         const cString& strOffsetValue)
    : m_poType(poType), m_poUnit(poUnit), m_bInit(poType != nullptr), m_ui32Bytepos(ui32Bytepos),
      m_ui32Bitpos(ui32Bitpos), m_ui32NumBits(ui32NumBits), m_ui32ArraySize(ui32ArraySize), m_eByteorder(eByteorder),
      m_eAlignment(eAlignment), m_bMinValid(bMinValid), m_bMaxValid(bMaxValid), m_bDefaultValid(bDefaultValid),
      m_bScaleValid(bScaleValid), m_bOffsetValid(bOffsetValid), m_strName(strName), m_strDescription(strDescription),
      m_strArraySizeSource(strArraySizeSource), m_strConstantValue(strConstantValue), m_strComment(strComment),
      m_strMinValue(strMinValue), m_strMaxValue(strMaxValue), m_strDefaultValue(strDefaultValue),
      m_strScaleValue(strScaleValue), m_strOffsetValue(strOffsetValue)
{
}

// A shallow copy: both elements point to the same type and unit objects. The limits are read from
// the members, not through GetMinValue and GetMaxValue, because those may answer with the limit of
// the data type, which the copy would then store as its own text.
cDDLElement::cDDLElement(const cDDLElement& oOther)
    : m_poType(oOther.GetTypeObject()), m_poUnit(oOther.GetUnitObject()), m_bInit(oOther.IsInitialized()),
      m_ui32Bytepos(oOther.GetBytepos()), m_ui32Bitpos(oOther.GetBitpos()), m_ui32NumBits(oOther.GetNumBits()),
      m_ui32ArraySize(oOther.GetArraysize()), m_eByteorder(oOther.GetByteorder()), m_eAlignment(oOther.GetAlignment()),
      m_bMinValid(oOther.m_bMinValid), m_bMaxValid(oOther.m_bMaxValid), m_bDefaultValid(oOther.m_bDefaultValid),
      m_bScaleValid(oOther.m_bScaleValid), m_bOffsetValid(oOther.m_bOffsetValid), m_strName(oOther.GetName()),
      m_strDescription(oOther.GetDescription()), m_strArraySizeSource(oOther.GetArraySizeSource()),
      m_strConstantValue(oOther.GetConstantValue()), m_strComment(oOther.GetComment()),
      m_strMinValue(oOther.m_strMinValue), m_strMaxValue(oOther.m_strMaxValue),
      m_strDefaultValue(oOther.m_strDefaultValue), m_strScaleValue(oOther.m_strScaleValue),
      m_strOffsetValue(oOther.m_strOffsetValue)
{
}

// Builds a temporary with the full constructor and assigns it to this element, so values from an
// earlier Create do not linger.
tResult cDDLElement::Create(IDDLDataType* poType,
                            const cString& strName,
                            tUInt32 ui32Bytepos,
                            tUInt32 ui32ArraySize,
                            cDDLByteorder::eByteorder eByteorder,
                            cDDLAlignment::eDDLAlignment eAlignment,
                            IDDLUnit* poUnit,
                            tUInt32 ui32Bitpos,
                            tUInt32 ui32NumBits,
                            const cString& strDescription,
                            const cString& strComment,
                            const cString& strArraySizeSource,
                            const cString& strConstantValue,
                            tBool bMinValid,
                            const cString& strMinValue,
                            tBool bMaxValid,
                            const cString& strMaxValue,
                            tBool bDefaultValid,
                            const cString& strDefaultValue,
                            tBool bScaleValid,
                            const cString& strScaleValue,
                            tBool bOffsetValid,
                            const cString& strOffsetValue)
{
    // Tested before the assignment, so a call that fails leaves the element as it was.
    if (poType == nullptr)
    {
        return ERR_POINTER;
    }
    *this = cDDLElement(poType, strName, ui32Bytepos, ui32ArraySize, eByteorder, eAlignment, poUnit, ui32Bitpos,
                        ui32NumBits, strDescription, strComment, strArraySizeSource, strConstantValue, bMinValid,
                        strMinValue, bMaxValid, strMaxValue, bDefaultValid, strDefaultValue, bScaleValid,
                        strScaleValue, bOffsetValid, strOffsetValue);
    return ERR_NOERROR;
}

tResult cDDLElement::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

// Returns a reference, so the case without a type needs a string that outlives the call; a local
// empty cString would dangle.
const cString& cDDLElement::GetType() const
{
    return m_bInit ? m_poType->GetName() : detail::empty_text();
}

IDDLDataType* cDDLElement::GetTypeObject() const
{
    return m_bInit ? m_poType : nullptr;
}

// Pointer and flag must change together, since GetType follows the pointer whenever the flag is
// set. Passing nullptr makes the element uninitialized again. The previous type is not deleted.
tVoid cDDLElement::SetType(IDDLDataType* poType)
{
    m_poType = poType;
    m_bInit = poType != nullptr;
}

// Depends on the unit pointer alone, not on m_bInit, so the name is available even while no type
// is set.
const cString& cDDLElement::GetUnit() const
{
    return m_poUnit != nullptr ? m_poUnit->GetName() : detail::empty_text();
}

// Gives the unit only while a type is set; the copy constructor reads the unit through here, so a
// copy of an element without a type has no unit.
IDDLUnit* cDDLElement::GetUnitObject() const
{
    return m_bInit ? m_poUnit : nullptr;
}

tVoid cDDLElement::SetBitpos(tUInt32 ui32Bitpos)
{
    // A bit position lies within one byte, 0 to 7. A larger value is ignored without notice: after
    // 3, a call with 8 leaves 3 in place.
    if (ui32Bitpos <= 7)
    {
        m_ui32Bitpos = ui32Bitpos;
    }
}

// The element's own minimum wins over that of its type. With "-5" valid here and "0" in the type
// the result is "-5"; with the flag off it is "0". If neither is valid, the result is an empty
// text.
cString cDDLElement::GetMinValue() const
{
    if (m_bMinValid)
    {
        return m_strMinValue;
    }
    // The limits are read from cDDLDataType, while m_poType is the wider interface. For another
    // kind of type the cast gives nullptr and no limit is taken from it.
    const cDDLDataType* poDataType = m_bInit ? dynamic_cast<const cDDLDataType*>(m_poType) : nullptr;
    if (poDataType != nullptr && poDataType->IsMinValid())
    {
        return poDataType->GetMinValue();
    }
    return cString();
}

// Same order as GetMinValue, but decided separately: the minimum may come from the element and the
// maximum from its type.
cString cDDLElement::GetMaxValue() const
{
    if (m_bMaxValid)
    {
        return m_strMaxValue;
    }
    const cDDLDataType* poDataType = m_bInit ? dynamic_cast<const cDDLDataType*>(m_poType) : nullptr;
    if (poDataType != nullptr && poDataType->IsMaxValid())
    {
        return poDataType->GetMaxValue();
    }
    return cString();
}

// Stores the text unchecked and leaves m_bMinValid alone, so GetMinValue returns it only while
// that flag is set.
tResult cDDLElement::SetMinValue(const cString& strValue)
{
    m_strMinValue = strValue;
    return ERR_NOERROR;
}

tResult cDDLElement::SetMaxValue(const cString& strValue)
{
    m_strMaxValue = strValue;
    return ERR_NOERROR;
}

// Like the limits, default, scale and offset are stored without touching their valid flags.
tResult cDDLElement::SetDefaultValue(const cString& strValue)
{
    m_strDefaultValue = strValue;
    return ERR_NOERROR;
}

tResult cDDLElement::SetScaleValue(const cString& strValue)
{
    m_strScaleValue = strValue;
    return ERR_NOERROR;
}

tResult cDDLElement::SetOffsetValue(const cString& strValue)
{
    m_strOffsetValue = strValue;
    return ERR_NOERROR;
}

// Worked out from the array size and its source on each call, so there is no stored state to keep
// in step when either changes.
tBool cDDLElement::IsDynamic() const
{
    return detail::is_dynamic_array(m_ui32ArraySize, m_strArraySizeSource);
}

} // namespace vexo_ddl
