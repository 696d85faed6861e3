// The four data port classes of filter graphs, made fresh and seen through
// the interfaces the graphs reach them by, for tables over all of them:
//
//     for (const tPortClass& sClass : data_port_classes())
//     {
//         SCOPED_TRACE(sClass.strClass);
//         const tDataPort sPort = sClass.fnMake("port");
//         sPort.pPin->Connect(pStream);
//     }
#ifndef VEXOSTREAMING3_TEST_SUPPORT_DATA_PORT_CLASSES_H
#define VEXOSTREAMING3_TEST_SUPPORT_DATA_PORT_CLASSES_H

#include <vexostreaming3/filtergraphport.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <functional>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

struct tDataPort
{
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IPin> pPin;
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IFilterGraphDataPort> pData;
    vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject> pNamed;
    vexo::dava::ant::object_ptr<vexo::streaming::ant::ITriggerPipeItem> pItem;
};

/// @p PORT made with @p oArgs (none, or the name).
template <typename PORT, typename... ARGS>
tDataPort make_data_port(ARGS... oArgs)
{
    using vexo::dava::ant::object_ptr;
    const object_ptr<PORT> pPort = vexo::dava::ant::make_object_ptr<PORT>(oArgs...);
    const object_ptr<vexo::streaming::ant::IFilterGraphDataPort> pData(pPort);
    return {object_ptr<vexo::dava::ant::IObject>(pData),
            object_ptr<vexo::streaming::ant::IPin>(pPort), pData,
            object_ptr<vexo::streaming::ant::INamedGraphObject>(pPort),
            object_ptr<vexo::streaming::ant::ITriggerPipeItem>(pPort)};
}

struct tPortClass
{
    const char* strClass;
    bool bFlash;  ///< the newer generation
    bool bInput;
    /// An empty name makes the port with the default constructor.
    std::function<tDataPort(const char*)> fnMake;
};

template <typename PORT>
tDataPort make_data_port_named(const char* strName)
{
    return std::string(strName).empty() ? make_data_port<PORT>() : make_data_port<PORT>(strName);
}

inline const std::vector<tPortClass>& data_port_classes()
{
    namespace ant = vexo::streaming::ant;
    namespace flash = vexo::streaming::flash;
    static const std::vector<tPortClass> vecClasses = {
        {"ant::cFilterGraphDataInPort", false, true,
         make_data_port_named<ant::cFilterGraphDataInPort>},
        {"ant::cFilterGraphDataOutPort", false, false,
         make_data_port_named<ant::cFilterGraphDataOutPort>},
        {"flash::cFilterGraphDataInPort", true, true,
         make_data_port_named<flash::cFilterGraphDataInPort>},
        {"flash::cFilterGraphDataOutPort", true, false,
         make_data_port_named<flash::cFilterGraphDataOutPort>},
    };
    return vecClasses;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_DATA_PORT_CLASSES_H
