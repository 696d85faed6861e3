/*
 * Reads and writes single values of a sample info as cVariant, addressed by a hash key made from a
 * name. The overloads that take a sample first fetch its ISampleInfo and then go on to the
 * overload for that info, which calls the hash value helpers. When the info cannot be fetched,
 * reading answers with the default value, whereas writing reports a tResult.
 */
#include <vexostreaming3/sampleinfo_variant.h>

#include <vexobase/hashedvaluemap_variant.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

using vexo_util::cVariant;

tUInt32 create_sample_info_hash_key(const tChar* i_strName)
{
    return base::ant::create_hash_value_key(i_strName);
}

cVariant get_sample_info(const ISampleInfo& i_oInfo, const tUInt32& i_nKey, cVariant i_oDefault)
{
    return base::ant::get_hash_value(i_oInfo, i_nKey, i_oDefault);
}

cVariant get_sample_info(const ISampleInfo& i_oInfo, const tUInt32& i_nKey)
{
    return get_sample_info(i_oInfo, i_nKey, cVariant());
}

// A failed call, a missing info and an exception all give i_oDefault, so a caller who must
// recognise these cases needs a default that cannot occur as a value.
cVariant get_sample_info(const ISample& i_oSample, const tUInt32& i_nKey, cVariant i_oDefault)
{
    try
    {
        dava::ant::object_ptr<const ISampleInfo> pInfo;
        if (i_oSample.GetSampleInfo(pInfo).IsFailed() || !pInfo)
        {
            return i_oDefault;
        }
        return get_sample_info(*pInfo, i_nKey, i_oDefault);
    }
    catch (...)
    {
        return i_oDefault;
    }
}

cVariant get_sample_info(const ISample& i_oSample, const tUInt32& i_nKey)
{
    return get_sample_info(i_oSample, i_nKey, cVariant());
}

tResult set_sample_info(ISampleInfo& i_oInfo, const tUInt32& i_nKey, cVariant i_oValue)
{
    return base::ant::set_hash_value(i_oInfo, i_nKey, i_oValue);
}

tResult set_sample_info(ISample& i_oSample, const tUInt32& i_nKey, cVariant i_oValue)
{
    dava::ant::object_ptr<ISampleInfo> pInfo;
    try
    {
        VEXO_DAVA_RETURN_IF_FAILED(i_oSample.GetSampleInfo(pInfo));
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "set_sample_info");
    }
    // The call can succeed and still leave the pointer empty, so this is checked before it is
    // dereferenced.
    if (!pInfo)
    {
        return tResult(ERR_POINTER, "the sample gave no sample info", __LINE__, __FILE__,
                       "set_sample_info");
    }
    return set_sample_info(*pInfo, i_nKey, i_oValue);
}

} // namespace ant
} // namespace streaming
} // namespace vexo
