// Importing streams and stream meta types: names, entries, parents defined
// later, messages verbatim and modes.
#include "description_support.h"
#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::document;
using ddl_test::Imported;
using ddl_test::importNew;
using ddl_test::importPartial;
using ddl_test::MessageCase;
using ku_util::result::SUCCESS;

// The default structs: one with a single element and one that is empty, so a stream type and an
// entry type can be told apart.
const char* const two_structs =
    "<struct name=\"tA\" version=\"1\"><element name=\"x\" type=\"tUInt8\" arraysize=\"1\" "
    "bytepos=\"0\" byteorder=\"LE\" alignment=\"1\"/></struct>"
    "<struct name=\"tB\" version=\"1\"/>";

// Puts the streams into a complete 4.00 document. The enum is there so that a stream can name a
// type that exists but is not a struct. The meta types follow the streams group and must bring
// their own group element, so leaving them out gives a document without that group.
std::string withStreams(const std::string& streams, const std::string& structs = two_structs,
                        const std::string& meta_types = std::string())
{
    return document("4.00", "<units/><datatypes/><enums><enum name=\"eE\" type=\"tUInt8\"/>"
                            "</enums><structs>" +
                                structs + "</structs><streams>" + streams + "</streams>" +
                                meta_types);
}

std::string withMetaTypes(const std::string& meta_types)
{
    return withStreams("", two_structs, "<streammetatypes>" + meta_types + "</streammetatypes>");
}

// Follows streams from the text to linked objects: types become pointers to the description's
// structs, and a missing name is filled in from the type, both for a stream and for an entry in
// it.
TEST(DDLImportStreams, NamesTypesAndEntries)
{
    const std::string xml =
        withStreams("<stream name=\"s1\" type=\"tA\" description=\"d\">"
                    "<struct type=\"tA\" bytepos=\"0\" name=\"first\"/>"
                    "<struct type=\"tB\" bytepos=\"4\"/></stream>"
                    "<stream type=\"tB\"/>");
    // The first flag switches on the basic check, which among other things rejects duplicate
    // names.
    DDLImporter importer(true, true);
    ASSERT_EQ(importer.setXML(xml), SUCCESS);
    ASSERT_EQ(importer.createNew(), SUCCESS);
    const DDLDescription* ddl = importer.getDDL();
    const DDLStream* named = ddl->getStreamByName("s1");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getTypeObject(), ddl->getStructByName("tA"));
    EXPECT_EQ(named->getDescription(), "d");
    EXPECT_EQ(named->getDDLVersion(), DDLVersion(4, 0));
    EXPECT_EQ(named->getCreationLevel(), 1);
    ASSERT_EQ(named->getStructs().size(), 2u);
    EXPECT_EQ(named->getStructs()[0]->getName(), "first");
    // The second entry has no name in the document and takes that of its type.
    EXPECT_EQ(named->getStructs()[1]->getName(), "tB");
    EXPECT_EQ(named->getStructs()[1]->getBytepos(), 4u);
    EXPECT_EQ(named->getStructs()[1]->getTypeObject(), ddl->getStructByName("tB"));

    // Named after its type, and the loaded document carries the name now.
    const DDLStream* by_type = ddl->getStreamByName("tB");
    ASSERT_NE(by_type, nullptr);
    EXPECT_TRUE(by_type->getStructs().empty());
    // Frees the description, so the stream pointers fetched above must not be used from here on.
    // The loaded document stays, and createNew can build from it again without another setXML.
    importer.destroyDDL();
    ASSERT_EQ(importer.createNew(), SUCCESS);
    EXPECT_NE(importer.getDDL()->getStreamByName("tB"), nullptr);
    importer.destroyDDL();

    // A document parsed separately, so that the test holds the very node it passes in and can look
    // at it afterwards.
    ku_util::xml::DOM dom;
    ASSERT_TRUE(dom.fromString(xml));
    DDLImporter on_element(true, true);
    ASSERT_EQ(on_element.setXML(xml), SUCCESS);
    // The steps run in this order because the stream looks up its type among the structs already
    // built.
    ASSERT_EQ(on_element.buildHeader(), SUCCESS);
    ASSERT_EQ(on_element.buildStructs(), SUCCESS);
    ku_util::xml::DOMElement stream_node;
    ASSERT_TRUE(dom.findNode("//stream[@type='tB']", stream_node));
    EXPECT_FALSE(stream_node.hasAttribute("name"));
    DDLStream* stream = nullptr;
    EXPECT_EQ(on_element.buildSingleStream(&stream, stream_node), SUCCESS);
    // Building writes the derived name back into the caller's node, which had no such attribute
    // just before. Whoever passes a node must expect it to change.
    EXPECT_EQ(stream_node.getAttribute("name"), "tB");
    // The single stream was handed out and not added to the description, so the caller frees it.
    // This comes before destroyDDL, while the struct it points at still exists.
    DDL::deleteChild(stream);
    on_element.destroyDDL();
}

// Each case gives a label, the document, whether full check is on, the expected result and all
// messages in order. The texts are compared literally, so any change of wording in the importer
// has to be made here too.
TEST(DDLImportStreams, Messages)
{
    const Result format = ERR_UNKNOWN_FORMAT;
    // A missing group passes the normal import with a message but fails under full check. A type
    // must be a defined struct: a data type, an enum or a placeholder left by a forward reference
    // counts as undefined. For incomplete entries the stream's name decides the wording: in a
    // stream with an empty name even the entry "e" is reported as unnamed.
    const std::vector<MessageCase> cases = {
        {"no streams element: the step passes",
         document("4.00", std::string("<units/><datatypes/><enums/><structs>") + two_structs +
                              "</structs>"),
         false,
         SUCCESS,
         {"DDL does not contain the 'streams' element"}},
        {"no streams element fails full check",
         document("4.00", std::string("<units/><datatypes/><enums/><structs>") + two_structs +
                              "</structs>"),
         true,
         format,
         {"DDL does not contain the 'streams' element"}},
        {"duplicate stream",
         withStreams("<stream name=\"s\" type=\"tA\"/><stream name=\"s\" type=\"tB\"/>"),
         false,
         ERR_RESOURCE_IN_USE,
         {"The stream 's' is specified more than once."}},
        {"no name, no type",
         withStreams("<stream description=\"d\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'stream' tag."}},
        {"type is a data type",
         withStreams("<stream name=\"s\" type=\"tUInt8\"/>"),
         false,
         ERR_NO_CLASS,
         {"The type 'tUInt8' of the stream 's' is not defined."}},
        {"type is an enum",
         withStreams("<stream name=\"s\" type=\"eE\"/>"),
         false,
         ERR_NO_CLASS,
         {"The type 'eE' of the stream 's' is not defined."}},
        {"type is only a placeholder",
         withStreams("<stream name=\"s\" type=\"tLater\"/>",
                     std::string(two_structs) +
                         "<struct name=\"tC\" version=\"1\"><element name=\"x\" type=\"tLater\" "
                         "arraysize=\"1\" bytepos=\"0\" byteorder=\"LE\" alignment=\"1\"/>"
                         "</struct>"),
         true,
         format,
         {"The struct 'tLater' was referenced but not defined.",
          "There are undefined types/structs in this description.",
          "The type 'tLater' of the stream 's' is not defined."}},
        {"named entry without bytepos in a named stream",
         withStreams("<stream name=\"s\" type=\"tA\"><struct name=\"e\" type=\"tA\"/></stream>"),
         false,
         format,
         {"The struct 'e' in stream 's' is missing required attributes (type/bytepos)."}},
        {"unnamed entry in a named stream",
         withStreams("<stream name=\"s\" type=\"tA\"><struct bytepos=\"0\"/></stream>"),
         false,
         format,
         {"An unnamed struct in stream 's' is missing required attributes (type/bytepos)."}},
        {"named entry in an unnamed stream",
         withStreams("<stream name=\"\" type=\"tA\"><struct name=\"e\" type=\"tA\"/></stream>"),
         false,
         format,
         {"An unnamed struct in an unnamed stream is missing required attributes "
          "(type/bytepos)."}},
        {"entry type unknown",
         withStreams("<stream name=\"s\" type=\"tA\"><struct type=\"tX\" bytepos=\"0\"/>"
                     "</stream>"),
         false,
         ERR_NO_CLASS,
         {"The type 'tX' of a struct of stream 's' is not defined."}},
    };
    ddl_test::checkMessages(cases);
}

// The last argument turns the basic check off. The same pair of streams that gives
// ERR_RESOURCE_IN_USE with the check on is then imported, and both end up in the list under one
// name.
TEST(DDLImportStreams, DuplicatesWithoutBasicCheckReachTheDescription)
{
    Imported imported =
        importNew(withStreams("<stream name=\"s\" type=\"tA\"/><stream name=\"s\" type=\"tB\"/>"),
                  false, DDLVersion::ddl_version_invalid, false);
    ASSERT_EQ(imported.result, SUCCESS);
    EXPECT_EQ(imported.ddl()->getStreams().size(), 2u);
}

// Full check goes on after a fault to collect more messages, but a faulty stream also costs the
// good ones before it. Here b drops a, and d drops c, so only e and f remain. Callers cannot take
// the list as all the valid streams.
TEST(DDLImportStreams, FullCheckKeepsOnlyTheStreamsAfterTheLastFault)
{
    const std::string xml = withStreams("<stream name=\"a\" type=\"tA\"/>"
                                        "<stream name=\"b\" type=\"tMissing\"/>"
                                        "<stream name=\"c\" type=\"tA\"/>"
                                        "<stream name=\"d\" type=\"tA\"><struct type=\"tA\"/>"
                                        "</stream>"
                                        "<stream name=\"e\" type=\"tA\"/>"
                                        "<stream name=\"f\" type=\"tB\"/>");
    DDLImporter importer(true, true);
    importer.setFullCheckDescriptionMode(true);
    ASSERT_EQ(importer.setXML(xml), SUCCESS);
    // Running the steps one by one ties the result below to the streams alone; the earlier steps
    // must succeed.
    ASSERT_EQ(importer.buildHeader(), SUCCESS);
    ASSERT_EQ(importer.buildStructs(), SUCCESS);
    // One code stands for the whole step, although an undefined stream type gives ERR_NO_CLASS
    // when full check is off.
    EXPECT_EQ(importer.buildStreams(), ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(ddl_test::texts(importer.getAllMessages()),
              (std::vector<std::string>{
                  "The type 'tMissing' of the stream 'b' is not defined.",
                  "An unnamed struct in stream 'd' is missing required attributes (type/bytepos)."}));
    std::vector<std::string> names;
    for (const DDLStream* stream : importer.getDDL()->getStreams())
    {
        names.push_back(stream->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"e", "f"}));
    importer.destroyDDL();
}

// The child stands before its parent, so parents can only be linked once all meta types have been
// read. Properties that lack a name or a type are left out without a message, and an empty parent
// attribute means no parent.
TEST(DDLImportMetaTypes, ParentsDefinedLaterAndProperties)
{
    Imported imported = importNew(withMetaTypes(
        "<streammetatype name=\"child\" version=\"2\" parent=\"base\">"
        "<property name=\"p\" type=\"tUInt32\"/><property name=\"no_type\"/>"
        "<property type=\"no_name\"/><property name=\"q\" type=\"cString\"/></streammetatype>"
        "<streammetatype name=\"base\" version=\"1\" parent=\"\"/>"));
    ASSERT_EQ(imported.result, SUCCESS);
    EXPECT_TRUE(imported.messages().empty());
    // Nothing may stay open: the forward reference to "base" has been settled by its definition.
    EXPECT_FALSE(imported.importer->hasUnknownObjects());
    const DDLStreamMetaType* child = imported.ddl()->getStreamMetaTypeByName("child");
    const DDLStreamMetaType* base = imported.ddl()->getStreamMetaTypeByName("base");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(child->getParentObject(), base);
    EXPECT_EQ(base->getParentObject(), nullptr);
    EXPECT_EQ(base->getVersion(), "1");
    EXPECT_EQ(child->getVersion(), "2");
    // Four properties were given and two are complete, so "q" moves up to index 1.
    ASSERT_EQ(child->getProperties().size(), 2u);
    EXPECT_EQ(child->getProperties()[0]->getName(), "p");
    EXPECT_EQ(child->getProperties()[0]->getType(), "tUInt32");
    EXPECT_EQ(child->getProperties()[1]->getName(), "q");
}

// In contrast to a missing streams group, a missing meta type group is silent. A parent that never
// appears is noticed only at the end, so the message speaks of the whole description and does not
// name "ghost".
TEST(DDLImportMetaTypes, Messages)
{
    const Result format = ERR_UNKNOWN_FORMAT;
    const std::vector<MessageCase> cases = {
        {"none at all", withStreams(""), false, SUCCESS, {}},
        {"empty group", withMetaTypes(""), false, SUCCESS, {}},
        {"without name",
         withMetaTypes("<streammetatype version=\"1\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'streammetatype' tag."}},
        {"without version",
         withMetaTypes("<streammetatype name=\"m\"/>"),
         false,
         format,
         {"Attribute 'version' is missing in 'streammetatype' tag."}},
        {"parent never defined",
         withMetaTypes("<streammetatype name=\"m\" version=\"1\" parent=\"ghost\"/>"),
         false,
         ERR_UNKNOWN,
         {"There are undefined streammetatypes in this description."}},
    };
    ddl_test::checkMessages(cases);
}

// Meta types reach the description all together or not at all: "ok" is complete and has no parent,
// yet it is missing as well because "m" has an unresolved one. Full check makes no difference
// here, unlike for streams and structs.
TEST(DDLImportMetaTypes, AnUndefinedParentKeepsEveryMetaTypeOut)
{
    for (const bool full_check : {false, true})
    {
        SCOPED_TRACE(full_check);
        DDLImporter importer(true, true);
        importer.setFullCheckDescriptionMode(full_check);
        ASSERT_EQ(importer.setXML(withMetaTypes(
                      "<streammetatype name=\"ok\" version=\"1\"/>"
                      "<streammetatype name=\"m\" version=\"1\" parent=\"ghost\"/>")),
                  SUCCESS);
        // The header step is enough, since meta types refer only to one another.
        ASSERT_EQ(importer.buildHeader(), SUCCESS);
        EXPECT_EQ(importer.buildStreamMetaTypes(), ERR_UNKNOWN);
        EXPECT_TRUE(importer.getDDL()->getStreamMetaTypes().empty());
        // The open reference remains visible after the failed step, so a caller can ask for it.
        EXPECT_TRUE(importer.hasUnknownObjects());
        importer.destroyDDL();
    }
}

// Both the reference and the fragment define "base", as versions 1 and 2. The child must be linked
// to the reference's object whether or not reference entities are preferred.
TEST(DDLImportMetaTypes, TheReferenceParentWinsInEveryLookupOrder)
{
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    // The raw pointer is kept for the identity check below; the description it is added to has to
    // outlive every importer in the loop.
    DDLStreamMetaType* base = new DDLStreamMetaType("base", "1");
    reference->addStreamMetaType(base);
    for (const bool prefer : {true, false})
    {
        SCOPED_TRACE(prefer);
        DDLImporter importer(true, true);
        importer.setPreferReferenceEntities(prefer);
        ASSERT_EQ(importer.setXML("<streammetatypes>"
                                  "<streammetatype name=\"base\" version=\"2\"/>"
                                  "<streammetatype name=\"child\" version=\"1\" parent=\"base\"/>"
                                  "</streammetatypes>"),
                  SUCCESS);
        ASSERT_EQ(importer.createPartial(reference.get(), DDLVersion(4, 0)), SUCCESS);
        const DDLStreamMetaType* child = importer.getDDL()->getStreamMetaTypeByName("child");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getParentObject(), base);
        // Only the importer's own description may go: the parent belongs to the reference and is
        // compared again in the second round.
        importer.destroyDDL();
    }
}

// A lone stream element is a valid fragment. It has no structs of its own, so both its type and
// its entry's type point straight into the reference, which must therefore live longer than the
// imported stream.
TEST(DDLImportStreams, SingleStreamFragmentsResolveAgainstTheReference)
{
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    DDLComplex* type = new DDLComplex("tA", 1);
    reference->addStruct(type);
    Imported stream =
        importPartial("<stream name=\"s\" type=\"tA\"><struct type=\"tA\" bytepos=\"0\"/></stream>",
                      reference.get(), DDLVersion(4, 0));
    ASSERT_EQ(stream.result, SUCCESS);
    const DDLStream* built = stream.ddl()->getStreamByName("s");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getTypeObject(), type);
    EXPECT_EQ(built->getStructs()[0]->getTypeObject(), type);
}

// A null out pointer is reported as such even though nothing was loaded, while the group steps
// without a document give ERR_NOT_INITIALIZED and do not crash.
TEST(DDLImportStreams, NullOutPointerAndBuildsBeforeALoad)
{
    DDLImporter importer(true, true);
    EXPECT_EQ(importer.buildSingleStream(nullptr, ku_util::xml::DOMElement()), ERR_POINTER);
    EXPECT_EQ(importer.buildStreams(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(importer.buildStreamMetaTypes(), ERR_NOT_INITIALIZED);
}

} // namespace
