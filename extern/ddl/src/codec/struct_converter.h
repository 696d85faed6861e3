// The one recursive pass that turns a struct into a layout, and the limits
// that keep outside descriptions from making it run away.
#ifndef VEXO_DDL_CODEC_STRUCT_CONVERTER_H
#define VEXO_DDL_CODEC_STRUCT_CONVERTER_H

#include <vexo_ddl/codec/struct_layout.h>
#include <vexo_ddl/ddlrepresentation/ddldatatype.h>
#include <vexo_ddl/ddlrepresentation/ddlenum.h>

#include <map>
#include <vector>

namespace vexo_ddl
{
namespace detail
{

/// Bits rounded up to whole bytes.
tSize bits_to_bytes(tUInt64 nBits);
/// Positions beyond 2^64 bits fit no buffer; sums stay at the top.
tUInt64 saturating_add(tUInt64 nLeft, tUInt64 nRight);

/// Rounds @p nBitOffset up to a whole byte, then to a multiple of
/// @p nAlignment bytes from @p nStart (an alignment of 0 counts as 1).
tUInt64 align_bit_offset(tUInt64 nBitOffset, tUInt64 nStart, tUInt64 nAlignment);

/// ERR_OUT_OF_RANGE, with the text naming @p strWhere and the limit.
tResult too_many_elements(const cString& strWhere, tSize nMaxElements);

/// Counts flattened elements against a limit.
class cElementBudget
{
public:
    explicit cElementBudget(tSize nMaxElements, tSize nUsed = 0) : m_nMax(nMaxElements), m_nUsed(nUsed) {}

    /// Takes @p nCount elements (@p nCopies of @p nPerCopy); ERR_OUT_OF_RANGE
    /// when they would pass the limit, and then nothing is taken.
    tResult Take(const cString& strWhere, tUInt64 nCopies, tUInt64 nPerCopy = 1);
    /// Whether @p nCount more would still fit.
    tBool Fits(tUInt64 nCopies, tUInt64 nPerCopy = 1) const;
    tSize GetUsed() const { return m_nUsed; }
    tSize GetMax() const { return m_nMax; }

private:
    tSize m_nMax;
    tSize m_nUsed;
};

/// What every converter of one pass shares, its nested ones included.
struct tConverterState
{
    explicit tConverterState(tSize nMaxElements) : oBudget(nMaxElements) {}

    cElementBudget oBudget;
    /// The structs entered and not yet left, outermost first.
    std::vector<const cDDLComplex*> vecChain;
};

class cConverter
{
public:
    cConverter(std::vector<tStructLayoutElement>& vecStaticElements,
               std::vector<tDynamicStructLayoutElement>& vecDynamicElements,
               std::map<cString, tCodecEnum>& mapEnums,
               tConverterState& sState);

    tResult Convert(const cDDLComplex* poStruct);
    const tOffsets& GetStaticBufferBitSizes() const { return m_sOffsets; }

private:
    tResult AddStruct(const cDDLComplex* poStruct, const cString& strPrefix, tUInt64& nSerialized, tBool bPad);
    tResult AddElement(const cDDLElement* poElement, const cString& strPrefix, tUInt64& nSerialized,
                       tUInt64 nStructStart);
    tResult Add(const IDDLDataType* poType, const cString& strName, tUInt64& nSerialized, tInt nByteOrder,
                tUInt32 nNumBits, const cString& strConstant, tBool bLastCopy);
    tResult AddPODElement(const cDDLDataType* poDataType, const cString& strName, tUInt64& nSerialized,
                          tInt nByteOrder, tUInt32 nNumBits, const tCodecEnum* pEnum, const cString& strConstant);
    tResult AddDynamicElement(const cDDLElement* poElement, const cString& strName, const cString& strPrefix);
    tVoid MoveOffsetToAlignment(tUInt64 nAlignment, tUInt64 nStructStart);
    const tCodecEnum* GetCodecEnum(const cDDLEnum* poEnum);
    const cVariant* FindConstant(const cString& strConstant, const tCodecEnum* pOwnEnum) const;

    tOffsets m_sOffsets;
    tBool m_bDynamic;
    std::vector<tStructLayoutElement>& m_vecStaticElements;
    std::vector<tDynamicStructLayoutElement>& m_vecDynamicElements;
    std::map<cString, tCodecEnum>& m_mapEnums;
    tConverterState& m_sState;
};

/// EstimateLayout: each struct once, however often it is used.
class cEstimator
{
public:
    tResult Estimate(const cDDLComplex* poStruct, tLayoutEstimate& sEstimate);

private:
    /// Null for a struct that holds itself or nests too deep.
    const tLayoutEstimate* EstimateStruct(const cDDLComplex* poStruct, tSize nDepth);

    /// Per struct: whether its estimate is done, and the estimate.
    std::map<const cDDLComplex*, std::pair<tBool, tLayoutEstimate>> m_mapStructs;
};

} // namespace detail
} // namespace vexo_ddl

#endif // VEXO_DDL_CODEC_STRUCT_CONVERTER_H
