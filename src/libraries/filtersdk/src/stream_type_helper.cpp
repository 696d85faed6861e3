/*
 * Brings the different ways of giving a stream type into one helper that holds a pointer to it,
 * and adds substreams with such types. A helper can be made from a pointer, a type object, a media
 * description structure or a set of substreams. SetSubStream takes the pointer out again and
 * refuses an empty one.
 */
#include <vexofiltersdk/stream_type_helper.h>

#include <vexomediadescription/media_description_type.h>

#include <vexo_util/core/result.h>

namespace vexo
{
namespace filter
{
namespace flash
{

namespace
{

// Shares the given type without copying it; an empty pointer becomes a new stream type of the
// anonymous meta type.
cStreamTypeHelper::tStreamTypePtr
shared_or_anonymous(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    if (pType.Get() != nullptr)
    {
        return cStreamTypeHelper::tStreamTypePtr(pType);
    }
    return dava::ant::make_object_ptr<streaming::ant::cStreamType>(
        streaming::ant::stream_meta_type_anonymous());
}

} // namespace

// A literal nullptr leaves the helper without a type, while an empty typed pointer gives an
// anonymous one. SetSubStream therefore refuses a helper made from nullptr but accepts one made
// from an empty pointer.
cStreamTypeHelper::cStreamTypeHelper(decltype(nullptr)) {}

cStreamTypeHelper::cStreamTypeHelper(
    const dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType)
    : m_pStreamType(
          shared_or_anonymous(dava::ant::object_ptr<const streaming::ant::IStreamType>(pType)))
{
}

cStreamTypeHelper::cStreamTypeHelper(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
    : m_pStreamType(shared_or_anonymous(pType))
{
}

// A reference gives no ownership to share, so the helper makes a stream type object of its own
// from oType.
cStreamTypeHelper::cStreamTypeHelper(const streaming::ant::IStreamType& oType)
    : m_pStreamType(dava::ant::make_object_ptr<streaming::ant::cStreamType>(oType))
{
}

cStreamTypeHelper::cStreamTypeHelper(const mediadescription::flash::cStructureType& oStructure)
    : m_pStreamType(mediadescription::flash::create_vexo_default_stream_type(oStructure))
{
}

cStreamTypeHelper::cStreamTypeHelper(const streaming::hollow::cSubStreamTypes& oSubStreams)
    : m_pStreamType(oSubStreams.GetStreamType())
{
}

cStreamTypeHelper::~cStreamTypeHelper() = default;

cStreamTypeHelper::tStreamTypePtr cStreamTypeHelper::GetStreamType() const
{
    return m_pStreamType;
}

} // namespace flash

namespace hollow
{

namespace
{

dava::ant::object_ptr<const streaming::ant::IStreamMetaType> substreams_meta_type()
{
    return dava::ant::make_object_ptr<
        streaming::ant::stream_meta_type<streaming::hollow::stream_meta_type_substreams>>();
}

} // namespace

cSubStreamTypes::cSubStreamTypes() : streaming::hollow::cSubStreamTypes(substreams_meta_type()) {}

cSubStreamTypes::~cSubStreamTypes() = default;

tVoid cSubStreamTypes::SetSubStream(const tChar* i_strName, uint32_t i_nSubStreamId,
                                    const flash::cStreamTypeHelper& i_oType)
{
    const flash::cStreamTypeHelper::tStreamTypePtr pType = i_oType.GetStreamType();
    // Checked before the base class is called, so a refused call leaves the substreams set so far
    // unchanged.
    if (!pType)
    {
        throw tResult(ERR_INVALID_ARG, "A substream needs a stream type", __LINE__, __FILE__,
                      "SetSubStream");
    }
    streaming::hollow::cSubStreamTypes::SetSubStream(i_strName, i_nSubStreamId, pType);
}

} // namespace hollow
} // namespace filter
} // namespace vexo
