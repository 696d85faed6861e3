// The creatable sample stream of streaming graphs: the library sample
// stream with a configuration, whose property "forward_all_triggers"
// decides whether every trigger runs the items below the stream or only
// triggers after new items. It takes the library stream's class identifier
// and label, so a graph that names them gets this class.
#ifndef VEXOSTOCKCOREOBJECTS_DEFAULT_SAMPLE_STREAM_H
#define VEXOSTOCKCOREOBJECTS_DEFAULT_SAMPLE_STREAM_H

#include <vexostreaming3/samplestream.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace stock_core_objects
{

class cDefaultSampleStream
    : public dava::catwo::object<streaming::flash::cSampleStream,
                                 base::ant::configuration<base::ant::IConfiguration>>,
      public base::ant::IPropertyObserver
{
public:
    /// Throws the annotated failure when the observer cannot be registered
    /// or the description cannot be written.
    explicit cDefaultSampleStream(tBool bForwardAllTriggers);
    ~cDefaultSampleStream() override;

    /// Applies "forward_all_triggers", whichever property changed.
    void Notify(const base::ant::IProperty& oProperty) override;

protected:
    /// Registers this stream as observer of @p strName; a failure is thrown
    /// annotated with @p strFile and @p strFunction.
    tVoid ObserveProperty(const tChar* strName, const tChar* strFile, const tChar* strFunction);

private:
    base::hollow::property_variable<tBool> m_bForwardAllTriggers;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_DEFAULT_SAMPLE_STREAM_H
