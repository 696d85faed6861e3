// A filter that merges any number of sample streams of one type onto its
// output "output". The graph requests one input pin per connection; every
// sample of any input goes out unchanged (the very sample object), and
// every type an input accepts becomes the output's type. A type is
// accepted when the type accepted last, on any input, finds it compatible;
// the first one is taken without a test.
//
// Threads: the inputs are processed one at a time under the graph object's
// processing lock, on the threads that trigger them.
#ifndef VEXOSTOCKCOREOBJECTS_SAMPLESTREAM_MERGER_H
#define VEXOSTOCKCOREOBJECTS_SAMPLESTREAM_MERGER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace stock_core_objects
{

class cSampleStreamMerger : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cSampleStreamMerger, "sample_stream_merger.streaming.vexo.cid",
                         "Sample Stream Merger");

    /// Throws the annotated failure of making the output or its texts.
    cSampleStreamMerger();
    /// Ends its processing, then lowers the filter, while its members live.
    ~cSampleStreamMerger() override;

    /// Any number of inputs; a failure of making the pin is returned.
    tResult RequestDynamicInputPin(
        const tChar* strName,
        const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// "Incompatible type on input pin '%s'" when the type accepted last
    /// refuses @p pType; output type and last type stay then.
    tResult AcceptType(ISampleReader* pReader,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// Writes @p pSample itself; the write's result is dropped.
    tResult ProcessInput(ISampleReader* pReader,
                         const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample) override;

private:
    streaming::flash::cSampleWriter* m_pOutputWriter = nullptr;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pLastType;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_SAMPLESTREAM_MERGER_H
