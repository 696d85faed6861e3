// Typed sample-info values as variants, on a sample info or on a sample:
//
//     const tUInt32 nKey = create_sample_info_hash_key("ExposureTime");
//     set_sample_info(oSample, nKey, cVariant(tUInt32(250)));
//     const tUInt32 nTime = get_sample_info(oSample, nKey, cVariant(tUInt32(0)));
//
// Reading never fails: a missing info, key or unreadable value gives the
// default (an empty variant where none is given).
#ifndef VEXOSTREAMING3_SAMPLEINFO_VARIANT_H
#define VEXOSTREAMING3_SAMPLEINFO_VARIANT_H

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/sampleinfo_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/variant.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// The key of a sample-info name (CityHash32 of its characters).
tUInt32 create_sample_info_hash_key(const tChar* i_strName);

vexo_util::cVariant get_sample_info(const ISampleInfo& i_oInfo, const tUInt32& i_nKey,
                                    vexo_util::cVariant i_oDefault);
vexo_util::cVariant get_sample_info(const ISampleInfo& i_oInfo, const tUInt32& i_nKey);
/// The default when the sample has no sample info.
vexo_util::cVariant get_sample_info(const ISample& i_oSample, const tUInt32& i_nKey,
                                    vexo_util::cVariant i_oDefault);
vexo_util::cVariant get_sample_info(const ISample& i_oSample, const tUInt32& i_nKey);

/// ERR_INVALID_TYPE for a value that cannot be stored.
tResult set_sample_info(ISampleInfo& i_oInfo, const tUInt32& i_nKey, vexo_util::cVariant i_oValue);
/// The sample's failure when it gives no writable sample info.
tResult set_sample_info(ISample& i_oSample, const tUInt32& i_nKey, vexo_util::cVariant i_oValue);

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLEINFO_VARIANT_H
