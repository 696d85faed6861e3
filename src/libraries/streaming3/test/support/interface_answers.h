// What an object answers to GetInterface, among the identifiers the graph
// tests know, checked on the way: a miss gives ERR_NO_INTERFACE and null,
// the const form agrees, and no prefix or extension of an answered
// identifier is answered.
//
//     EXPECT_EQ(answered(*pObject.Get()), (std::set<std::string>{g_strObject, ...}));
#ifndef VEXOSTREAMING3_TEST_SUPPORT_INTERFACE_ANSWERS_H
#define VEXOSTREAMING3_TEST_SUPPORT_INTERFACE_ANSWERS_H

#include "result_code.h"

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vexo_streaming_test
{

constexpr const char* g_strObject = "object.ant.dava.vexo.iid";

/// Every identifier these tests ask for.
inline const std::vector<std::string>& known_identifiers()
{
    static const std::vector<std::string> vecKnown = {
        g_strObject,
        "namedgraphobject.ant.streaming.vexo.iid",
        "graph.ant.streaming.vexo.iid",
        "streaming_graph.ant.streaming.vexo.iid",
        "filter.ant.streaming.vexo.iid",
        "filtergraph.ant.streaming.vexo.iid",
        "streaming_service.ant.streaming.vexo.iid",
        "streaming_source.ant.streaming.vexo.iid",
        "streaming_sink.ant.streaming.vexo.iid",
        "graphconnection.ant.streaming.vexo.iid",
        "filtergraphconnection.ant.streaming.vexo.iid",
        "data_binding.ant.streaming.vexo.iid",
        "dynamic_data_binding.ant.streaming.vexo.iid",
        "interface_binding.ant.streaming.vexo.iid",
        "dynamic_interface_binding.ant.streaming.vexo.iid",
        "bindingtype.ant.streaming.vexo.iid",
        "bindingobject.ant.streaming.vexo.iid",
        "bindingclient.ant.streaming.vexo.iid",
        "bindingserver.ant.streaming.vexo.iid",
        "bindingproxy.ant.streaming.vexo.iid",
        "internal_binding_proxy.hollow.streaming.vexo.iid",
        "runtime_behaviour.ant.streaming.vexo.iid",
        "sample_streaming_source.ant.streaming.vexo.iid",
        "sample_streaming_sink.ant.streaming.vexo.iid",
        "configuration.ant.base.vexo.iid",
        "pin.ant.streaming.vexo.iid",
        "samplestream.ant.streaming.vexo.iid",
        "inpin.ant.streaming.vexo.iid",
        "outpin.ant.streaming.vexo",
        "runner.ant.streaming.vexo.iid",
        "active_runner.ant.streaming.vexo.iid",
        "trigger_pipe_item.ant.streaming.vexo.iid",
        "trigger_pipe_source.ant.streaming.vexo.iid",
        "runnable.ant.base.vexo.iid",
        "runnable.flash.base.vexo.iid",
        "class_info.ant.dava.vexo.iid",
        "streaming_port.ant.streaming.vexo.iid",
        "streaming_in_port.ant.streaming.vexo.iid",
        "streaming_out_port.ant.streaming.vexo.iid",
        "samplestream_in_port.ant.streaming.vexo.iid",
        "samplestream_out_port.ant.streaming.vexo.iid",
        "bindingproxy_in_port.catwo.streaming.vexo.iid",
        "bindingproxy_out_port.catwo.streaming.vexo.iid",
        "filtergraphport.ant.streaming.vexo.iid",
        "filtergraphdataport.ant.streaming.vexo.iid",
        "filtergraphinterfaceport.ant.streaming.vexo.iid",
        "filtergraphdatainport.ant.streaming.vexo.iid",
        "filtergraphdataoutport.ant.streaming.vexo.iid",
        "filtergraphrunnerport.ant.streaming.vexo.iid",
        "filtergraphclientport.ant.streaming.vexo.iid",
        "filtergraphserverport.ant.streaming.vexo.iid",
    };
    return vecKnown;
}

/// The identifiers among @p vecAsked that @p oObject answers, checking on
/// the way that a miss writes null and both forms agree.
inline std::set<std::string> answered_among(vexo::dava::ant::IObject& oObject,
                                            const std::vector<std::string>& vecAsked)
{
    std::set<std::string> setAnswered;
    for (const std::string& strIID : vecAsked)
    {
        void* pInterface = reinterpret_cast<void*>(1);
        const tResult nResult = oObject.GetInterface(strIID.c_str(), pInterface);
        const void* pConstInterface = reinterpret_cast<const void*>(1);
        const tResult nConst = static_cast<const vexo::dava::ant::IObject&>(oObject).GetInterface(
            strIID.c_str(), pConstInterface);
        EXPECT_EQ(pInterface, pConstInterface) << strIID;
        if (nResult.IsOk())
        {
            EXPECT_NE(pInterface, nullptr) << strIID;
            setAnswered.insert(strIID);
        }
        else
        {
            EXPECT_EQ(code(nResult), code(ERR_NO_INTERFACE)) << strIID;
            EXPECT_EQ(pInterface, nullptr) << strIID;
        }
        EXPECT_EQ(nResult.IsOk(), nConst.IsOk()) << strIID;
    }
    return setAnswered;
}

/// The identifiers among the known ones that @p oObject answers.
inline std::set<std::string> answered(vexo::dava::ant::IObject& oObject)
{
    return answered_among(oObject, known_identifiers());
}

/// A prefix or an extension of an answered identifier is no identifier.
inline void expect_only_whole_identifiers(vexo::dava::ant::IObject& oObject,
                                          const std::set<std::string>& setAnswered)
{
    for (const std::string& strIID : setAnswered)
    {
        for (const std::string& strNear :
             {strIID.substr(0, strIID.size() - 1), strIID + "x", strIID + ".iid",
              std::string("x") + strIID, strIID.substr(0, strIID.find('.'))})
        {
            SCOPED_TRACE(strNear);
            void* pInterface = reinterpret_cast<void*>(1);
            EXPECT_EQ(code(oObject.GetInterface(strNear.c_str(), pInterface)),
                      code(ERR_NO_INTERFACE));
            EXPECT_EQ(pInterface, nullptr);
        }
    }
}

/**
 * @p oObject answers exactly @p setExpected among the known identifiers,
 * only as whole identifiers, and gives for each identifier of
 * @p vecSubObjects that sub-object.
 */
inline void expect_answers(vexo::dava::ant::IObject& oObject, const std::set<std::string>& setExpected,
                           const std::vector<std::pair<const char*, const void*>>& vecSubObjects)
{
    const std::set<std::string> setAnswered = answered(oObject);
    EXPECT_EQ(setAnswered, setExpected);
    expect_only_whole_identifiers(oObject, setAnswered);
    for (const auto& sSubObject : vecSubObjects)
    {
        SCOPED_TRACE(sSubObject.first);
        void* pvInterface = nullptr;
        ASSERT_EQ(code(oObject.GetInterface(sSubObject.first, pvInterface)), 0);
        EXPECT_EQ(pvInterface, sSubObject.second);
    }
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_INTERFACE_ANSWERS_H
