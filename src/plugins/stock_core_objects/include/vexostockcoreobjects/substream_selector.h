// A stock sample stream that passes on one substream: with the property
// "substream" set, readers get that substream's own stream type and only
// its samples, and the stream asks the writer's request service for it.
// "forward_all_triggers" starts false here.
#ifndef VEXOSTOCKCOREOBJECTS_SUBSTREAM_SELECTOR_H
#define VEXOSTOCKCOREOBJECTS_SUBSTREAM_SELECTOR_H

#include <vexostockcoreobjects/default_sample_stream.h>

#include <vexobase/property_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace stock_core_objects
{

class cSubStreamSelector : public cDefaultSampleStream
{
public:
    VEXO_DAVA_CLASS_INFO(cSubStreamSelector, "substream_selector.streaming.vexo.cid",
                         "Substream Selector");

    cSubStreamSelector();
    ~cSubStreamSelector() override;

    /// Applies both properties, whichever changed; a change of "substream"
    /// reaches an open writer at once.
    void Notify(const base::ant::IProperty& oProperty) override;

private:
    base::hollow::property_variable<vexo_util::cString> m_strSubStream;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_SUBSTREAM_SELECTOR_H
