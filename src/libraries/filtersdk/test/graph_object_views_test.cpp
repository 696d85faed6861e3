// The configuration view and the name view of a graph object.
#include <vexofiltersdk/graph_object_views.h>

#include <vexofiltersdk/graph_object.h>

#include "support/graph_object_fixture.h"
#include "support/graph_object_probe.h"
#include "support/scripted_reader.h"

#include "support/property_reading.h"
#include "support/result_code.h"

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::flash::cConfigurationHelper;
using vexo::filter::flash::cNamedGraphObjectWrapper;
using vexo_streaming_test::code;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;

// The view is a second way to the object's own name and parent: what is set through it must show
// on the object and on the object's pins.
TEST(NameView, ShowsTheObjectsNameAndParent)
{
    cGraphObject oObject;
    cNamedGraphObjectWrapper oView(oObject);
    EXPECT_EQ(code(ERR_NOERROR), code(oView.SetName("flt")));
    EXPECT_EQ(name_of(oView), "flt");
    // Reads the name through the object's own base class, which shows that SetName on the view
    // wrote into the object.
    EXPECT_EQ(name_of(static_cast<const vexo::streaming::flash::cNamedGraphObject&>(oObject)),
              "flt");
    const vexo::dava::ant::IObject* pParent = nullptr;
    // Having no parent is reported as a failure, yet the full name still works and is then the
    // bare name without a leading dot.
    EXPECT_EQ(code(oView.GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(full_name(oView), "flt");

    const auto pGraph = make_object_ptr<cNamedParent>("g");
    EXPECT_EQ(code(ERR_NOERROR), code(oView.SetParent(pGraph->AsParent())));
    EXPECT_EQ(code(ERR_NOERROR), code(oView.GetParent(pParent)));
    EXPECT_EQ(pParent, pGraph->AsParent());
    EXPECT_EQ(full_name(oView), "g.flt");
    const vexo::streaming::ant::INamedGraphObject& oAsInterface = oView;
    const tVoid* pInterface = nullptr;
    EXPECT_EQ(code(ERR_NOERROR), code(oAsInterface.GetInterface(
                                     "namedgraphobject.ant.streaming.vexo.iid", pInterface)));
    // The object does have a configuration, but the view answers only for naming, so asking it for
    // the configuration interface must fail.
    EXPECT_EQ(code(ERR_NO_INTERFACE),
              code(oAsInterface.GetInterface("configuration.ant.base.vexo.iid", pInterface)));

    // The object's own pins follow a rename of the object.
    oObject.CreateInputPin<cScriptedReader>("in", nullptr, false, false);
    EXPECT_EQ(full_name(*find_pin(oObject, "in")), "g.flt.in");
    oView.SetName("renamed");
    // The pin was created before the rename, so its full name has to be built from the current
    // parent at each call and not stored.
    EXPECT_EQ(full_name(*find_pin(oObject, "in")), "g.renamed.in");
}

TEST(ConfigurationView, WorksOnTheObjectsConfiguration)
{
    cGraphObject oObject;
    cConfigurationHelper oView(oObject);
    object_ptr<vexo::base::ant::IProperties> pThroughView;
    object_ptr<vexo::base::ant::IProperties> pOwn;
    EXPECT_EQ(code(ERR_NOERROR), code(oView.GetProperties(pThroughView)));
    // The cast selects the object's configuration base. The pointers are compared, not the
    // contents, so the view must hand out the same property set and not a copy.
    static_cast<vexo::base::flash::cConfiguration&>(oObject).GetProperties(pOwn);
    EXPECT_EQ(pThroughView.Get(), pOwn.Get());
    object_ptr<const vexo::base::ant::IProperties> pConst;
    EXPECT_EQ(code(ERR_NOERROR),
              code(static_cast<const cConfigurationHelper&>(oView).GetProperties(pConst)));
    EXPECT_EQ(pConst.Get(), pOwn.Get());

    vexo::base::ant::configuration<vexo::base::ant::IConfiguration> oOther;
    vexo::base::ant::set_property<tUInt32>(oOther, "n", 4);
    EXPECT_EQ(code(ERR_NOERROR), code(oView.AttachConfiguration("other", oOther)));
    // An attached configuration appears under the given name as a path: "n" = 4 in oOther reads as
    // "other/n" in the object's properties.
    EXPECT_EQ(stored(*pOwn, "other/n"), (tStored{"tUInt32", "4"}));
    EXPECT_EQ(code(ERR_NOERROR), code(oView.DetachConfiguration("other")));
    EXPECT_EQ(stored(*pOwn, "other/n").strType, "<missing>");
    // The expected code is taken from a direct removal of the same absent name. Two equal
    // successes would also pass, which the next check rules out.
    EXPECT_EQ(code(oView.DetachConfiguration("never")), code(pOwn->RemoveProperty("never")))
        << "the failure of the removal";
    EXPECT_NE(code(oView.DetachConfiguration("never")), code(ERR_NOERROR));
}

} // namespace
