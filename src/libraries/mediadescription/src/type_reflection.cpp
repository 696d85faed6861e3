/*
 * Describes structures and enumerations at run time and computes their layout. A structure holds
 * members that share ownership of their type definitions, so descriptions nest. While members are
 * added, structure<void> advances two cursors, one for the offset in memory with padding and one
 * for the packed serialized offset. Each finished member goes to the base class, which checks its
 * size against its type. The order of the Add calls is therefore the order of the layout.
 */
#include <vexomediadescription/type_reflection.h>

#include <vexo_util/core/string.h>

#include <algorithm>
#include <utility>

namespace vexo
{
namespace mediadescription
{
namespace flash
{

using vexo_util::cString;

cStructureType::cStructureType(std::string strName, tSize nSize, tSize nAlignment)
    : m_strName(std::move(strName)), m_nSize(nSize), m_nAlignment(nAlignment)
{
}

// Reads size and alignment through the virtual getters, so copying a structure<void> into a plain
// cStructureType freezes the values computed so far. Members are copied, but their type
// definitions stay shared.
cStructureType::cStructureType(const cStructureType& oOther)
    : cType(),
      m_strName(oOther.GetName()),
      m_nSize(oOther.GetSize()),
      m_nAlignment(oOther.GetAlignment()),
      m_oMembers(oOther.GetMembers())
{
}

std::string cStructureType::GetName() const
{
    return m_strName;
}

tSize cStructureType::GetSize() const
{
    return m_nSize;
}

tSize cStructureType::GetAlignment() const
{
    return m_nAlignment;
}

const std::vector<cStructureType::member>& cStructureType::GetMembers() const
{
    return m_oMembers;
}

// Accepts a member when its size divided by its array count equals the size of its type: 12 bytes
// with a count of 3 need a type of 4 bytes. Offsets are not checked here, so overlapping members
// get through.
tVoid cStructureType::Add(member&& oMember)
{
    // The test avoids a division by zero. A count of 0 yields an element size of 0, which is
    // accepted only for a type that has size 0 itself.
    const tSize nElementSize = oMember.nArrayCount == 0 ? 0 : oMember.nSize / oMember.nArrayCount;
    const tSize nTypeSize = oMember.pTypeDefinition ? oMember.pTypeDefinition->GetSize() : 0;
    if (!oMember.pTypeDefinition || nElementSize != nTypeSize)
    {
        const std::string strTypeName = oMember.pTypeDefinition ? oMember.pTypeDefinition->GetName() : std::string();
        throw tResult(ERR_INVALID_ARG,
                      cString::Format("invalid type definition '%s' for %s. Sizes do not match (%u vs %u).",
                                      strTypeName.c_str(), oMember.strName.c_str(),
                                      static_cast<unsigned int>(nElementSize), static_cast<unsigned int>(nTypeSize))
                          .GetPtr(),
                      __LINE__, __FILE__, "Add");
    }
    m_oMembers.push_back(std::move(oMember));
}

cEnumerationType::cEnumerationType(std::string strName, std::shared_ptr<const cType> pUnderlyingType)
    : m_strName(std::move(strName)), m_pUnderlyingType(std::move(pUnderlyingType))
{
}

// The copy shares the underlying type with the original and gets its own list of values.
cEnumerationType::cEnumerationType(const cEnumerationType& oOther)
    : cType(), m_strName(oOther.GetName()), m_pUnderlyingType(oOther.m_pUnderlyingType), m_oValues(oOther.m_oValues)
{
}

std::string cEnumerationType::GetName() const
{
    return m_strName;
}

// Without an underlying type both size and alignment are 0, so adding such an enumeration to a
// structure<void> needs an explicit alignment.
tSize cEnumerationType::GetSize() const
{
    return m_pUnderlyingType ? m_pUnderlyingType->GetSize() : 0;
}

tSize cEnumerationType::GetAlignment() const
{
    return m_pUnderlyingType ? m_pUnderlyingType->GetAlignment() : 0;
}

const std::shared_ptr<const cType>& cEnumerationType::GetUnderlyingType() const
{
    return m_pUnderlyingType;
}

const std::vector<cEnumerationType::tValue>& cEnumerationType::GetValues() const
{
    return m_oValues;
}

tVoid cEnumerationType::Add(tValue&& oValue)
{
    m_oValues.push_back(std::move(oValue));
}

// The base gets size 0 because GetSize is overridden and computes the size from the members. An
// alignment of 0 means that it is derived from the members as well.
structure<void>::structure(std::string strName, tSize nAlignment) : cStructureType(std::move(strName), 0, nAlignment) {}

tVoid structure<void>::Add(const std::string& strName,
                           tSize nArrayCount,
                           tSize nAlignment,
                           tInt32 nBytePosition,
                           tBool bLittleEndian,
                           std::shared_ptr<const cType> pTypeDefinition)
{
    // An alignment of 0 asks for that of the type. If that yields 0 too, or there is no type, the
    // member is rejected, since an offset cannot be rounded to 0.
    if (nAlignment == 0 && pTypeDefinition)
    {
        nAlignment = pTypeDefinition->GetAlignment();
    }
    if (nAlignment == 0)
    {
        throw tResult(ERR_INVALID_ARG,
                      cString::Format("invalid alignment 0 for %s", strName.c_str()).GetPtr(), __LINE__, __FILE__,
                      "Add");
    }
    // A position of -1 means directly behind the previous member. Other positions can move the
    // serialized cursor forward but not back: with the cursor at 2, position 5 leaves bytes 2 to 4
    // unused and position 1 throws.
    if (nBytePosition != -1)
    {
        // Negative positions need their own test, because the cast to tSize turns -2 into a huge
        // value that would pass the first comparison.
        if (m_nCurrentSerializedOffset > static_cast<tSize>(static_cast<tInt64>(nBytePosition)) ||
            nBytePosition < 0)
        {
            throw tResult(ERR_INVALID_ARG,
                          cString::Format("invalid bytepos %d which is in front of the current serialization offset %u",
                                          nBytePosition, static_cast<unsigned int>(m_nCurrentSerializedOffset))
                              .GetPtr(),
                          __LINE__, __FILE__, "Add");
        }
        m_nCurrentSerializedOffset = static_cast<tSize>(nBytePosition);
    }
    // Must run before the offset is stored, as it inserts the padding in front of this member. The
    // serialized offset is left as it is.
    AlignOffset(nAlignment);

    member oMember;
    oMember.nOffset = m_nCurrentOffset;
    oMember.nSerializedOffset = m_nCurrentSerializedOffset;
    oMember.nSerializedLittleEndian = bLittleEndian;
    oMember.nSize = (pTypeDefinition ? pTypeDefinition->GetSize() : 0) * nArrayCount;
    oMember.nArrayCount = nArrayCount;
    oMember.strName = strName;
    oMember.pTypeDefinition = std::move(pTypeDefinition);
    // Kept aside because oMember is moved from in the next call while its size is still needed for
    // the cursors.
    const tSize nSize = oMember.nSize;
    cStructureType::Add(std::move(oMember));

    // In memory a member takes up at least its alignment: one byte aligned to 4 at offset 0 moves
    // this cursor to 4, while the serialized cursor moves to 1.
    m_nCurrentOffset += std::max(nAlignment, nSize);
    m_nCurrentSerializedOffset += nSize;
}

structure<void>& structure<void>::Add(const std::string& strName,
                                      const cEnumerationType& oTypeDefinition,
                                      tSize nArrayCount,
                                      tSize nAlignment,
                                      tInt32 nBytePosition,
                                      tBool bLittleEndian)
{
    return AddCopy(strName, oTypeDefinition, nArrayCount, nAlignment, nBytePosition, bLittleEndian);
}

structure<void>& structure<void>::Add(const std::string& strName,
                                      const cStructureType& oTypeDefinition,
                                      tSize nArrayCount,
                                      tSize nAlignment,
                                      tInt32 nBytePosition,
                                      tBool bLittleEndian)
{
    return AddCopy(strName, oTypeDefinition, nArrayCount, nAlignment, nBytePosition, bLittleEndian);
}

// Stores a private copy, so the caller may pass a temporary or change its type afterwards. T is
// the parameter type of the public overload, so a structure<void> is stored as a plain
// cStructureType with its size frozen. Returning *this lets calls be chained.
template <typename T>
structure<void>& structure<void>::AddCopy(const std::string& strName,
                                          const T& oTypeDefinition,
                                          tSize nArrayCount,
                                          tSize nAlignment,
                                          tInt32 nBytePosition,
                                          tBool bLittleEndian)
{
    Add(strName, nArrayCount, nAlignment, nBytePosition, bLittleEndian, std::make_shared<T>(oTypeDefinition));
    return *this;
}

// Rounds up to the greatest member alignment so that array elements stay aligned: a cursor of 9
// with a greatest alignment of 4 gives 12.
tSize structure<void>::GetSize() const
{
    return Align(m_nCurrentOffset, m_nMaxAlignment);
}

// An alignment given at construction takes precedence over the greatest one found among the
// members.
tSize structure<void>::GetAlignment() const
{
    return m_nAlignment != 0 ? m_nAlignment : m_nMaxAlignment;
}

// Rounds up to the next multiple: offset 5 with alignment 4 has remainder 1 and becomes 8, while 8
// stays 8.
tSize structure<void>::Align(tSize nOffset, tSize nAlignment)
{
    if (nAlignment == 0)
    {
        throw tResult(ERR_INVALID_ARG, "invalid alignment 0", __LINE__, __FILE__, "Align");
    }
    const tSize nRemainder = nOffset % nAlignment;
    return nRemainder == 0 ? nOffset : nOffset + (nAlignment - nRemainder);
}

tVoid structure<void>::AlignOffset(tSize nAlignment)
{
    m_nCurrentOffset = Align(m_nCurrentOffset, nAlignment);
    m_nMaxAlignment = std::max(m_nMaxAlignment, nAlignment);
}

} // namespace flash
} // namespace mediadescription
} // namespace vexo
