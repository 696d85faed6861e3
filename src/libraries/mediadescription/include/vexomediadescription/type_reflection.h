// Sample layouts described in code instead of DDL text. A structure lists
// its members with their memory offsets (deserialized form) and their byte
// positions and byte orders in the packed form (serialized form):
//
//     std::shared_ptr<const cType> pInt32 = ...;   // a data type of size 4
//     structure<void> oPoint("tPoint", 0);
//     oPoint.Add("x", 1, 0, -1, true, pInt32);
//     oPoint.Add("y", 1, 0, -1, true, pInt32);
//     structure<void> oLine("tLine", 0);
//     oLine.Add("start", oPoint).Add("end", oPoint);
//
// Failures are thrown as tResult.
#ifndef VEXOMEDIADESCRIPTION_TYPE_REFLECTION_H
#define VEXOMEDIADESCRIPTION_TYPE_REFLECTION_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace mediadescription
{
namespace flash
{

/// Any described type: a name, the bytes one value occupies in memory and
/// its alignment.
class cType
{
public:
    virtual ~cType() = default;
    virtual std::string GetName() const = 0;
    virtual tSize GetSize() const = 0;
    virtual tSize GetAlignment() const = 0;
};

/// A structure of fixed size and alignment.
class cStructureType : public cType
{
public:
    struct member
    {
        /// Offset in the deserialized (memory) layout.
        tSize nOffset;
        /// Byte position in the serialized layout.
        tSize nSerializedOffset;
        /// Serialized byte order: true little endian.
        tBool nSerializedLittleEndian;
        /// Element size times array count.
        tSize nSize;
        tSize nArrayCount;
        std::string strName;
        std::shared_ptr<const cType> pTypeDefinition;
    };

    cStructureType(std::string strName, tSize nSize, tSize nAlignment);
    /// Takes name, size and alignment through the source's getters, so a
    /// copy of a builder freezes its computed size and alignment.
    cStructureType(const cStructureType& oOther);
    cStructureType& operator=(const cStructureType&) = delete;

    std::string GetName() const override;
    tSize GetSize() const override;
    tSize GetAlignment() const override;
    const std::vector<member>& GetMembers() const;

    /// Appends the member. Throws ERR_INVALID_ARG when its element size
    /// (size by array count, 0 for count 0) is not its type's size.
    tVoid Add(member&& oMember);

protected:
    std::string m_strName;
    tSize m_nSize;
    tSize m_nAlignment;
    std::vector<member> m_oMembers;
};

/// Named integer values over an underlying type.
class cEnumerationType : public cType
{
public:
    struct tValue
    {
        std::string strName;
        tInt64 nAssignedValue;
    };

    cEnumerationType(std::string strName, std::shared_ptr<const cType> pUnderlyingType);
    cEnumerationType(const cEnumerationType& oOther);
    cEnumerationType& operator=(const cEnumerationType&) = delete;

    std::string GetName() const override;
    /// Those of the underlying type; 0 without one.
    tSize GetSize() const override;
    tSize GetAlignment() const override;
    const std::shared_ptr<const cType>& GetUnderlyingType() const;
    const std::vector<tValue>& GetValues() const;

    tVoid Add(tValue&& oValue);

protected:
    std::string m_strName;
    std::shared_ptr<const cType> m_pUnderlyingType;
    std::vector<tValue> m_oValues;
};

template <typename T>
class structure;

/// The builder: computes each member's offsets while members are added.
template <>
class structure<void> : public cStructureType
{
public:
    /// @p nAlignment 0: the largest member alignment.
    structure(std::string strName, tSize nAlignment);

    /**
     * Places one member. Alignment 0 takes the type's own; byte position -1
     * packs the member behind the previous one. Throws ERR_INVALID_ARG for a
     * byte position behind the current serialized offset (nothing changes),
     * for an alignment that is still 0, and for a size mismatch (step A).
     */
    tVoid Add(const std::string& strName,
              tSize nArrayCount,
              tSize nAlignment,
              tInt32 nBytePosition,
              tBool bLittleEndian,
              std::shared_ptr<const cType> pTypeDefinition);
    /// Adds a snapshot copy of the type.
    structure& Add(const std::string& strName,
                   const cEnumerationType& oTypeDefinition,
                   tSize nArrayCount = 1,
                   tSize nAlignment = 0,
                   tInt32 nBytePosition = -1,
                   tBool bLittleEndian = true);
    structure& Add(const std::string& strName,
                   const cStructureType& oTypeDefinition,
                   tSize nArrayCount = 1,
                   tSize nAlignment = 0,
                   tInt32 nBytePosition = -1,
                   tBool bLittleEndian = true);

    /// The current offset rounded up to the largest member alignment.
    tSize GetSize() const override;
    /// The requested alignment, or the largest member alignment for 0.
    tSize GetAlignment() const override;

    /// @p nOffset rounded up to a multiple of @p nAlignment (not 0).
    static tSize Align(tSize nOffset, tSize nAlignment);
    tVoid AlignOffset(tSize nAlignment);

private:
    /// Adds a new shared copy of @p oTypeDefinition.
    template <typename T>
    structure& AddCopy(const std::string& strName,
                       const T& oTypeDefinition,
                       tSize nArrayCount,
                       tSize nAlignment,
                       tInt32 nBytePosition,
                       tBool bLittleEndian);

    tSize m_nCurrentOffset = 0;
    tSize m_nCurrentSerializedOffset = 0;
    tSize m_nMaxAlignment = 1;
};

} // namespace flash
} // namespace mediadescription
} // namespace vexo

#endif // VEXOMEDIADESCRIPTION_TYPE_REFLECTION_H
