// The streams and stream meta types sections.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{
namespace
{

// Checks how the importer treats the streams and streammetatypes sections, comparing result code,
// message list and resulting objects. Documents are assembled as text by Ddl and go through
// ImportNew, or through ImportPartial where a reference description takes part. Both return a
// tImport that owns the description, so pointers fetched from it are valid only while that object
// lives. The stream tests use the two empty structs below as stream types, while the meta type
// tests leave the structs section empty.
const char* const s_strStructs = "<struct name='tFoo'/><struct name='tBar'/>";

TEST(DdlImporterStreamsTest, StreamMessages)
{
    struct tCase
    {
        const char* strName;
        const char* strStreams;
        tInt32 nResult;
        tTexts vecMessages;
    };
    // A missing and an empty attribute are told apart for the name: without 'name' and 'type' the
    // result is -36, while name='' gets as far as the type lookup and changes the wording to "an
    // unnamed stream". A missing type next to a given name is looked up as '' and ends in -18.
    const tCase aCases[] = {
        {"no name or type", "<stream/>", -36, {"E:Attribute 'name' is missing in 'stream' tag."}},
        {"unknown type", "<stream name='s' type='tNone'/>", -18, {"E:The type 'tNone' of the stream 's' is not defined."}},
        {"no type", "<stream name='s'/>", -18, {"E:The type '' of the stream 's' is not defined."}},
        {"unnamed with unknown type", "<stream name='' type='tNone'/>", -18,
         {"E:The type 'tNone' of an unnamed stream is not defined."}},
        {"struct without type", "<stream name='s' type='tFoo'><struct name='a' bytepos='0'/></stream>", -36,
         {"E:The struct 'a' in stream 's' is missing required attributes (type/bytepos)."}},
        {"unnamed struct without bytepos", "<stream name='s' type='tFoo'><struct type='tBar'/></stream>", -36,
         {"E:An unnamed struct in stream 's' is missing required attributes (type/bytepos)."}},
        {"unnamed struct of unnamed stream", "<stream name='' type='tFoo'><struct type='tBar'/></stream>", -36,
         {"E:An unnamed struct in an unnamed stream is missing required attributes (type/bytepos)."}},
        {"unknown struct type", "<stream name='s' type='tFoo'><struct type='tNone' bytepos='0'/></stream>", -18,
         {"E:The type 'tNone' of a struct of stream 's' is not defined."}},
        {"duplicate", "<stream name='s' type='tFoo'/><stream name='s' type='tBar'/>", -15,
         {"E:The stream 's' is specified more than once."}},
    };
    for (const tCase& sCase : aCases)
    {
        // The rows share the same checks, so the trace is what tells which row failed.
        SCOPED_TRACE(sCase.strName);
        const tImport sImport = ImportNew(Ddl("", "", "", s_strStructs, sCase.strStreams));
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
        // Description() falls back to an empty description when the import handed none back, so
        // this holds in both cases. In the duplicate row the first stream 's' is valid by itself
        // and still must not be left over.
        EXPECT_TRUE(sImport.Description().GetStreams().empty());
    }
}

TEST(DdlImporterStreamsTest, StreamValues)
{
    // The first stream has no name and the second has a struct without one, so both fallbacks to
    // the type name are covered. The header version is 3.0 instead of the default 4.00, which
    // makes an inherited version recognisable.
    const tImport sImport =
        ImportNew(Ddl("", "", "", s_strStructs,
                      "<stream type='tFoo' description='named after its type'/>"
                      "<stream name='s' type='tBar'><struct type='tFoo' bytepos='0'/>"
                      "<struct name='second' type='tBar' bytepos='0x10'/></stream>",
                      "3.0"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    // The stream was written without a name, so finding it under 'tFoo' proves that it took the
    // name of its type.
    const cDDLStream* poUnnamed = sImport.Description().GetStreamByName("tFoo");
    ASSERT_NE(poUnnamed, nullptr);
    EXPECT_EQ(poUnnamed->GetTypeObject(), sImport.Description().GetStructByName("tFoo"));
    EXPECT_EQ(poUnnamed->GetDescription(), "named after its type");
    // The stream carries no version of its own, so this value can only come from the header.
    EXPECT_EQ(poUnnamed->GetDDLVersion(), 3.0);
    EXPECT_EQ(poUnnamed->GetCreationLevel(), 1);
    const cDDLStream* poStream = sImport.Description().GetStreamByName("s");
    ASSERT_NE(poStream, nullptr);
    ASSERT_EQ(poStream->GetStructs().size(), 2u);
    EXPECT_EQ(poStream->GetStructs()[0]->GetTypeObject(), sImport.Description().GetStructByName("tFoo"));
    EXPECT_EQ(poStream->GetStructs()[0]->GetName(), "tFoo");
    EXPECT_EQ(poStream->GetStructs()[1]->GetName(), "second");
    // Byte positions accept hexadecimal text: '0x10' is read as 16.
    EXPECT_EQ(poStream->GetStructs()[1]->GetBytepos(), 16u);
}

TEST(DdlImporterStreamsTest, StreamMetaTypeMessages)
{
    struct tCase
    {
        const char* strName;
        const char* strMetaTypes;
        tInt32 nResult;
        tTexts vecMessages;
    };
    // An undefined parent gives -2 and a general message that does not name 'p'. Two meta types
    // with the same name are accepted, whereas two streams with the same name end in -15.
    const tCase aCases[] = {
        {"no name", "<streammetatype version='1'/>", -36, {"E:Attribute 'name' is missing in 'streammetatype' tag."}},
        {"no version", "<streammetatype name='m'/>", -36,
         {"E:Attribute 'version' is missing in 'streammetatype' tag."}},
        {"undefined parent", "<streammetatype name='m' version='1' parent='p'/>", -2,
         {"E:There are undefined streammetatypes in this description."}},
        {"same names are kept", "<streammetatype name='m' version='1'/><streammetatype name='m' version='2'/>", 0, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The meta types are the last parameter of Ddl and its default leaves the section out, so
        // the version before it has to be spelled out here.
        const tImport sImport = ImportNew(Ddl("", "", "", "", "", "4.00", sCase.strMetaTypes));
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
    }
    // A missing name or version ends the meta type at once also in full check.
    const tImport sFull = ImportNew(Ddl("", "", "", "", "", "4.00", "<streammetatype/><streammetatype name='n'/>"),
                                    FullCheck());
    // The first tag lacks both attributes but adds only the message about its name. The second tag
    // is still examined and adds the one about its version, which gives two messages, not three.
    EXPECT_EQ(Code(sFull.oResult), -36);
    EXPECT_EQ(sFull.vecMessages, (tTexts{"E:Attribute 'name' is missing in 'streammetatype' tag.",
                                         "E:Attribute 'version' is missing in 'streammetatype' tag."}));
}

TEST(DdlImporterStreamsTest, StreamMetaTypesWithParentsAndProperties)
{
    // The child stands before its parent 'base' and the grandchild after its parent 'child', so
    // both directions of reference are resolved in one import.
    const tImport sImport = ImportNew(
        Ddl("", "", "", "", "", "4.00",
            "<streammetatype name='child' version='2' parent='base'><property name='p' type='tInt32'/>"
            "<property name='no type'/><property type='no name'/><property name='q' type='cString'/>"
            "</streammetatype>"
            "<streammetatype name='base' version='1' parent=''><property name='b' type='tBool'/></streammetatype>"
            "<streammetatype name='grandchild' version='3' parent='child'/>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLStreamMetaType* poChild = sImport.Description().GetStreamMetaTypeByName("child");
    const cDDLStreamMetaType* poBase = sImport.Description().GetStreamMetaTypeByName("base");
    const cDDLStreamMetaType* poGrandchild = sImport.Description().GetStreamMetaTypeByName("grandchild");
    ASSERT_NE(poChild, nullptr);
    ASSERT_NE(poBase, nullptr);
    ASSERT_NE(poGrandchild, nullptr);
    // The forward reference ends at the defined parent, which took over the
    // placeholder's place.
    EXPECT_EQ(poChild->GetParentObject(), poBase);
    // An empty parent attribute counts as having no parent; it is not looked up as an undefined
    // name.
    EXPECT_EQ(poBase->GetParentObject(), nullptr);
    EXPECT_EQ(poBase->GetVersion(), "1");
    EXPECT_EQ(NamesOf(poBase->GetProperties()), tTexts{"b"});
    EXPECT_EQ(poGrandchild->GetParentObject(), poChild);
    EXPECT_EQ(poChild->GetVersion(), "2");
    // Of the four properties written, the one without a type and the one without a name are
    // dropped silently. The import still succeeds, and 'p' and 'q' keep their order.
    EXPECT_EQ(NamesOf(poChild->GetProperties()), (tTexts{"p", "q"}));
    EXPECT_EQ(poChild->GetProperties()[1]->GetType(), "cString");
}

TEST(DdlImporterStreamsTest, ParentInTheReferenceCreatesNoPlaceholder)
{
    // Declared before the partial import and therefore destroyed after it, which matters because
    // the child's parent pointer leads into this description.
    const tImport sReference = ImportNew(
        Ddl("", "", "", "", "", "4.00", "<streammetatype name='base' version='1'/>"));
    ASSERT_EQ(Code(sReference.oResult), 0);
    // The text is a bare section without a header; the version comes from the default argument 4.0
    // of ImportPartial.
    const tImport sImport = ImportPartial("<streammetatypes><streammetatype name='child' version='1' parent='base'/>"
                                          "</streammetatypes>",
                                          sReference.pDescription.get());
    ASSERT_EQ(Code(sImport.oResult), 0);
    EXPECT_EQ(sImport.vecMessages, tTexts());
    EXPECT_EQ(sImport.Description().GetStreamMetaTypeByName("child")->GetParentObject(),
              sReference.Description().GetStreamMetaTypeByName("base"));
    // The parent is only pointed to. It is neither copied into the new description nor listed
    // there as a placeholder.
    EXPECT_EQ(sImport.Description().GetStreamMetaTypeByName("base"), nullptr);
}

} // namespace
} // namespace vexo_ddl_test
