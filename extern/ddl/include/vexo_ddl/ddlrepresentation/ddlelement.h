// One element of a structure: its type, the positions written in the
// description, array size, byte order, alignment and value attributes. The
// element keeps only what the description says; offsets are computed by the
// struct layout.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLELEMENT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLELEMENT_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlalignment.h>
#include <vexo_ddl/ddlrepresentation/ddlbyteorder.h>

namespace vexo_ddl
{

/// Not an IDDL: polymorphic only through its destructor.
class cDDLElement
{
public:
    /// No type, no unit, not initialized; empty texts, zero numbers, false flags.
    cDDLElement();
    /// Initialized when the type is set; the bit position is taken unchecked.
    cDDLElement(IDDLDataType* poType,
                const cString& strName,
                tUInt32 ui32Bytepos,
                tUInt32 ui32ArraySize,
                cDDLByteorder::eByteorder eByteorder,
                cDDLAlignment::eDDLAlignment eAlignment,
                IDDLUnit* poUnit = nullptr,
                tUInt32 ui32Bitpos = 0,
                tUInt32 ui32NumBits = 0,
                const cString& strDescription = cString(),
                const cString& strComment = cString(),
                const cString& strArraySizeSource = cString(),
                const cString& strConstantValue = cString(),
                tBool bMinValid = false,
                const cString& strMinValue = cString(),
                tBool bMaxValid = false,
                const cString& strMaxValue = cString(),
                tBool bDefaultValid = false,
                const cString& strDefaultValue = cString(),
                tBool bScaleValid = false,
                const cString& strScaleValue = cString(),
                tBool bOffsetValid = false,
                const cString& strOffsetValue = cString());
    /// Copies every field through the getters and takes the source's
    /// initialized flag: a copy of an uninitialized element has no type or unit.
    cDDLElement(const cDDLElement& oOther);
    cDDLElement& operator=(const cDDLElement& oOther) = default;
    virtual ~cDDLElement() = default;

    /// @retval ERR_POINTER a null type; the object stays as it was
    tResult Create(IDDLDataType* poType,
                   const cString& strName,
                   tUInt32 ui32Bytepos,
                   tUInt32 ui32ArraySize,
                   cDDLByteorder::eByteorder eByteorder,
                   cDDLAlignment::eDDLAlignment eAlignment,
                   IDDLUnit* poUnit = nullptr,
                   tUInt32 ui32Bitpos = 0,
                   tUInt32 ui32NumBits = 0,
                   const cString& strDescription = cString(),
                   const cString& strComment = cString(),
                   const cString& strArraySizeSource = cString(),
                   const cString& strConstantValue = cString(),
                   tBool bMinValid = false,
                   const cString& strMinValue = cString(),
                   tBool bMaxValid = false,
                   const cString& strMaxValue = cString(),
                   tBool bDefaultValid = false,
                   const cString& strDefaultValue = cString(),
                   tBool bScaleValid = false,
                   const cString& strScaleValue = cString(),
                   tBool bOffsetValid = false,
                   const cString& strOffsetValue = cString());

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor);
    tBool IsInitialized() const { return m_bInit; }
    tBool IsPredefined() const { return false; }
    /// Always 99.
    tInt GetCreationLevel() const { return 99; }

    const cString& GetName() const { return m_strName; }
    tVoid SetName(const cString& strName) { m_strName = strName; }

    /// The type's name while initialized, else the empty text.
    const cString& GetType() const;
    /// Null while not initialized.
    IDDLDataType* GetTypeObject() const;
    /// Initialized becomes whether @p poType is set.
    tVoid SetType(IDDLDataType* poType);
    /// The unit's name; empty without a unit.
    const cString& GetUnit() const;
    /// Null while not initialized.
    IDDLUnit* GetUnitObject() const;
    tVoid SetUnit(IDDLUnit* poUnit) { m_poUnit = poUnit; }

    tUInt32 GetBytepos() const { return m_ui32Bytepos; }
    tVoid SetBytepos(tUInt32 ui32Bytepos) { m_ui32Bytepos = ui32Bytepos; }
    tUInt32 GetBitpos() const { return m_ui32Bitpos; }
    /// 0 to 7; larger values are ignored.
    tVoid SetBitpos(tUInt32 ui32Bitpos);
    tUInt32 GetNumBits() const { return m_ui32NumBits; }
    tVoid SetNumBits(tUInt32 ui32NumBits) { m_ui32NumBits = ui32NumBits; }
    /// 0 for a dynamic array.
    tUInt32 GetArraysize() const { return m_ui32ArraySize; }
    tVoid SetArraysize(tUInt32 ui32ArraySize) { m_ui32ArraySize = ui32ArraySize; }
    const cString& GetArraySizeSource() const { return m_strArraySizeSource; }
    tVoid SetArraySizeSource(const cString& strSource) { m_strArraySizeSource = strSource; }
    cDDLByteorder::eByteorder GetByteorder() const { return m_eByteorder; }
    tVoid SetByteorder(cDDLByteorder::eByteorder eByteorder) { m_eByteorder = eByteorder; }
    cDDLAlignment::eDDLAlignment GetAlignment() const { return m_eAlignment; }
    tVoid SetAlignment(cDDLAlignment::eDDLAlignment eAlignment) { m_eAlignment = eAlignment; }
    const cString& GetDescription() const { return m_strDescription; }
    tVoid SetDescription(const cString& strDescription) { m_strDescription = strDescription; }
    const cString& GetComment() const { return m_strComment; }
    tVoid SetComment(const cString& strComment) { m_strComment = strComment; }
    const cString& GetConstantValue() const { return m_strConstantValue; }
    tVoid SetConstantValue(const cString& strValue) { m_strConstantValue = strValue; }

    /// The element's own minimum when given; else, while initialized, that of
    /// a data type type that gives one; else the empty text.
    cString GetMinValue() const;
    tResult SetMinValue(const cString& strValue);
    tBool IsMinValid() const { return m_bMinValid; }
    tVoid SetMinValidity(tBool bValid) { m_bMinValid = bValid; }
    /// As GetMinValue for the maximum.
    cString GetMaxValue() const;
    tResult SetMaxValue(const cString& strValue);
    tBool IsMaxValid() const { return m_bMaxValid; }
    tVoid SetMaxValidity(tBool bValid) { m_bMaxValid = bValid; }
    /// The element's own text whatever its flag.
    const cString& GetDefaultValue() const { return m_strDefaultValue; }
    tResult SetDefaultValue(const cString& strValue);
    tBool IsDefaultValid() const { return m_bDefaultValid; }
    tVoid SetDefaultValidity(tBool bValid) { m_bDefaultValid = bValid; }
    const cString& GetScaleValue() const { return m_strScaleValue; }
    tResult SetScaleValue(const cString& strValue);
    tBool IsScaleValid() const { return m_bScaleValid; }
    tVoid SetScaleValidity(tBool bValid) { m_bScaleValid = bValid; }
    const cString& GetOffsetValue() const { return m_strOffsetValue; }
    tResult SetOffsetValue(const cString& strValue);
    tBool IsOffsetValid() const { return m_bOffsetValid; }
    tVoid SetOffsetValidity(tBool bValid) { m_bOffsetValid = bValid; }

    /// True for array size 0, or for an array size source that is not empty
    /// and not an integer (it names another element).
    tBool IsDynamic() const;

private:
    // What a repair reads of every element comes first, in one cache line.
    IDDLDataType* m_poType;
    IDDLUnit* m_poUnit;
    tBool m_bInit;
    tUInt32 m_ui32Bytepos;
    tUInt32 m_ui32Bitpos;
    tUInt32 m_ui32NumBits;
    tUInt32 m_ui32ArraySize;
    cDDLByteorder::eByteorder m_eByteorder;
    cDDLAlignment::eDDLAlignment m_eAlignment;
    tBool m_bMinValid;
    tBool m_bMaxValid;
    tBool m_bDefaultValid;
    tBool m_bScaleValid;
    tBool m_bOffsetValid;
    cString m_strName;
    cString m_strDescription;
    cString m_strArraySizeSource;
    cString m_strConstantValue;
    cString m_strComment;
    cString m_strMinValue;
    cString m_strMaxValue;
    cString m_strDefaultValue;
    cString m_strScaleValue;
    cString m_strOffsetValue;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLELEMENT_H
