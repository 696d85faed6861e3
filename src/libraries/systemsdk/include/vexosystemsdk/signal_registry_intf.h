// The signal registry of a running system: an object outside the framework
// that takes named signal sources, their signals and the signals' values.
// A source registers under its name and holds the handle it gets; the
// registration lasts until the last reference to that handle goes:
//
//     object_ptr<flash::ISignalRegistry::ISignalProvider> pProvider;
//     pRegistry->RegisterProvider("graph/stream", pProvider);
//     pProvider->AnnounceSignal({0, "speed", {}}, oCallbacks);    // may enable at once
//     pProvider->PublishValue(0, {tmNanoSeconds, 12.5, 0});
//
// The registry enables and disables signals through IEnabledSignals from any
// of its threads, also from within AnnounceSignal, but never from within a
// PublishValue of the same source nor after its handle was released.
// Called across plug-in borders: the slot orders must never change; the
// slots this framework does not call are kept by placeholders.
#ifndef VEXOSYSTEMSDK_SIGNAL_REGISTRY_INTF_H
#define VEXOSYSTEMSDK_SIGNAL_REGISTRY_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// The scope of the registry's callback interface.
class ISignalRegistry
{
public:
    class ISignalProvider
    {
    public:
        /// What a source offers the registry to switch its signals; no
        /// component object. Slots: EnableSignal, DisableSignal.
        class IEnabledSignals
        {
        public:
            virtual tResult EnableSignal(tUInt64 ui64SignalId) = 0;
            virtual tResult DisableSignal(tUInt64 ui64SignalId) = 0;

        protected:
            ~IEnabledSignals() = default;
        };

    protected:
        ~ISignalProvider() = default;
    };

protected:
    ~ISignalRegistry() = default;
};

} // namespace ant

namespace flash
{

class ISignalRegistry : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISignalRegistry, "signal_registry.flash.services.vexo.iid");

    /// One signal of a source; six 64-bit fields.
    struct tSignalDescription
    {
        tUInt64 ui64Id;
        /// Valid during the call only.
        const tChar* strName;
        /// Zero from this framework.
        tUInt64 aui64Further[4];
    };

    /// One value of a signal; three 64-bit fields.
    struct tSignalUpdate
    {
        /// Nanoseconds.
        tInt64 tmTime;
        tFloat64 f64Value;
        /// Zero from this framework.
        tUInt64 ui64Further;
    };

    class ISignalProvider : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(ISignalProvider, "signal_provider.signal_registry.flash.services.vexo.iid");
        typedef ant::ISignalRegistry::ISignalProvider::IEnabledSignals IEnabledSignals;

        /// The registry copies the name when it keeps it.
        virtual tResult AnnounceSignal(const tSignalDescription& sSignal, IEnabledSignals& oCallbacks) = 0;
        virtual tResult Placeholder4() = 0;
        virtual tResult Placeholder5() = 0;
        virtual tResult PublishValue(tUInt64 ui64SignalId, const tSignalUpdate& sUpdate) = 0;

    protected:
        ~ISignalProvider() = default;
    };

    virtual tResult Placeholder3() = 0;
    virtual tResult RegisterProvider(const tChar* strProviderName,
                                     dava::ant::iobject_ptr<ISignalProvider>& pProvider) = 0;

protected:
    ~ISignalRegistry() = default;
};

} // namespace flash
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_SIGNAL_REGISTRY_INTF_H
