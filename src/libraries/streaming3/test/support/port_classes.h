// The runner and client port classes of both generations, made fresh and
// seen through their port interface, for tables over them:
//
//     for (const auto& sClass : runner_port_classes())
//     {
//         SCOPED_TRACE(sClass.strClass);
//         const auto pPort = sClass.fnMake("rp");   // "" for the default constructor
//     }
#ifndef VEXOSTREAMING3_TEST_SUPPORT_PORT_CLASSES_H
#define VEXOSTREAMING3_TEST_SUPPORT_PORT_CLASSES_H

#include <vexostreaming3/filtergraphport.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <functional>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

template <typename INTERFACE>
struct port_class
{
    const char* strClass;
    bool bNewer; ///< the generation the session makes
    /// An empty name makes the port with the default constructor.
    std::function<vexo::dava::ant::object_ptr<INTERFACE>(const char*)> fnMake;
};

template <typename INTERFACE, typename PORT>
vexo::dava::ant::object_ptr<INTERFACE> make_port_named(const char* strName)
{
    using vexo::dava::ant::make_object_ptr;
    using vexo::dava::ant::object_ptr;
    return std::string(strName).empty() ? object_ptr<INTERFACE>(make_object_ptr<PORT>())
                                        : object_ptr<INTERFACE>(make_object_ptr<PORT>(strName));
}

inline const std::vector<port_class<vexo::streaming::ant::IFilterGraphRunnerPort>>&
runner_port_classes()
{
    using vexo::streaming::ant::IFilterGraphRunnerPort;
    static const std::vector<port_class<IFilterGraphRunnerPort>> vecClasses = {
        {"ant::cFilterGraphRunnerPort", false,
         make_port_named<IFilterGraphRunnerPort, vexo::streaming::ant::cFilterGraphRunnerPort>},
        {"flash::cFilterGraphRunnerPort", true,
         make_port_named<IFilterGraphRunnerPort, vexo::streaming::flash::cFilterGraphRunnerPort>},
    };
    return vecClasses;
}

inline const std::vector<port_class<vexo::streaming::ant::IFilterGraphInterfaceClientPort>>&
client_port_classes()
{
    using vexo::streaming::ant::IFilterGraphInterfaceClientPort;
    static const std::vector<port_class<IFilterGraphInterfaceClientPort>> vecClasses = {
        {"ant::cFilterGraphClientPort", false,
         make_port_named<IFilterGraphInterfaceClientPort,
                         vexo::streaming::ant::cFilterGraphClientPort>},
        {"hollow::cFilterGraphClientPort", true,
         make_port_named<IFilterGraphInterfaceClientPort,
                         vexo::streaming::hollow::cFilterGraphClientPort>},
    };
    return vecClasses;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_PORT_CLASSES_H
