// DDLDescription::restoreLevel: what goes and what stays, and objects still
// referred to by what stays.
#include "inspector_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using namespace ddl_test;

// Checks DDLDescription::restoreLevel by filling a description with objects of known creation
// levels, rolling it back and comparing the names that are left. names() reads a container and
// keeps either the predefined or the other objects, so that the built-in types do not blur the
// comparison. addLevel() adds a linked set of objects for one level, each carrying the level
// number in its name. The tests then cover plain removal, survivors that refer to removed objects,
// and the error code returned when the remaining description does not pass inspection.
template <typename T>
std::vector<std::string> names(const DDLContainer<T>& container, bool predefined = false)
{
    std::vector<std::string> result;
    for (const T* object : container)
    {
        if (object->isPredefined() == predefined)
        {
            result.push_back(object->getName());
        }
    }
    return result;
}

/// One object of every kind the restore handles at the level, named after
/// it ("t1", "S1", ...).
void addLevel(DDLDescription& description, int level)
{
    const std::string suffix = std::to_string(level);
    DDLBaseunit* baseunit = new DDLBaseunit("b" + suffix, "b", "", level);
    DDLPrefix* prefix = new DDLPrefix("p" + suffix, "p", 1, level);
    description.addBaseunit(baseunit);
    description.addPrefix(prefix);
    DDLRefUnitVec refs = {new DDLRefUnit(baseunit, 1, prefix)};
    description.addUnit(new DDLUnit("u" + suffix, "1", "1", 0.0, refs, level));
    // The unit was built from refs but must not depend on this object afterwards: the test deletes
    // its own DDLRefUnit here, while the unit lives on in the description.
    delete refs[0];
    DDLDataType* data_type = new DDLDataType("t" + suffix, 8, nullptr, "", DDLAlignment::e1, 1,
                                             level);
    description.addDatatype(data_type);
    description.addEnum(new DDLEnum(data_type, "e" + suffix, {{"X", "1"}}, nullptr, level));
    DDLComplex* ddl_struct = new DDLComplex("S" + suffix, 1, "", DDLAlignment::e1,
                                            DDLElementVec(), level);
    // The element uses the data type of the same level, so a struct and its type are removed
    // together when that level goes.
    ddl_struct->addElement(new DDLElement(data_type, "v", 0, 1, DDLByteorder::e_le,
                                          DDLAlignment::e1));
    description.addStruct(ddl_struct);
    DDLStream* stream = new DDLStream(ddl_struct, "s" + suffix, "", DDLStreamStructVec(), level);
    stream->addStruct(new DDLStreamStruct(ddl_struct, 0));
    description.addStream(stream);
}

TEST(RestoreLevel, RemovesWhatWasLoadedAtOrAboveTheLevel)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    const std::vector<std::string> predefined = names(description->getDatatypes(), true);
    // Without this the later comparisons with predefined could pass on two empty lists.
    ASSERT_FALSE(predefined.empty());
    addLevel(*description, 1);
    addLevel(*description, 2);
    // Meta types are not part of addLevel. This one is expected to outlast even the restore to
    // level 0 below.
    description->addStreamMetaType(new DDLStreamMetaType("meta", "1"));

    // Level 2 itself is included in the removal: of levels 1 and 2 only the objects ending in "1"
    // remain.
    EXPECT_EQ(description->restoreLevel(2).getErrorCode(), 0);
    EXPECT_EQ(names(description->getBaseunits()), std::vector<std::string>{"b1"});
    EXPECT_EQ(names(description->getPrefixes()), std::vector<std::string>{"p1"});
    EXPECT_EQ(names(description->getUnits()), std::vector<std::string>{"u1"});
    EXPECT_EQ(names(description->getDatatypes()), std::vector<std::string>{"t1"});
    EXPECT_EQ(names(description->getEnums()), std::vector<std::string>{"e1"});
    EXPECT_EQ(names(description->getStructs()), std::vector<std::string>{"S1"});
    EXPECT_EQ(names(description->getStreams()), std::vector<std::string>{"s1"});
    EXPECT_EQ(names(description->getDatatypes(), true), predefined);

    // Level 0 takes the remaining level 1 objects too, yet the predefined data types stay.
    EXPECT_EQ(description->restoreLevel(0).getErrorCode(), 0);
    EXPECT_TRUE(names(description->getBaseunits()).empty());
    EXPECT_TRUE(names(description->getDatatypes()).empty());
    EXPECT_TRUE(description->getStructs().empty());
    EXPECT_TRUE(description->getStreams().empty());
    EXPECT_EQ(names(description->getDatatypes(), true), predefined);
    EXPECT_EQ(description->getStreamMetaTypes().size(), 1u);
}

TEST(RestoreLevel, WhatStaysNeverPointsAtWhatWent)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    addLevel(*description, 2);
    // Level 1 objects that use level 2 ones.
    DDLComplex* keeper = new DDLComplex("Keeper", 1);
    // Of the three elements only this one has a type that outlives the restore; t2 and S2 are both
    // of level 2.
    keeper->addElement(element(*description, "own", "tUInt8", 0));
    keeper->addElement(element(*description, "gone", "t2", 1));
    keeper->addElement(element(*description, "nested", "S2", 2));
    description->addStruct(keeper);
    // u1 is of level 1, but its only reference names a unit and a prefix of level 2. The unit is
    // expected to survive with an empty reference list.
    DDLRefUnitVec refs = {new DDLRefUnit(description->getUnitByName("u2"), 1,
                                         description->getPrefixByName("p2"))};
    description->addUnit(new DDLUnit("u1", "1", "1", 0.0, refs, 1));
    delete refs[0];
    // The stream is of level 1, but its type S2 goes. A stream without its type is removed as a
    // whole, unlike a struct, which only loses the elements concerned.
    description->addStream(new DDLStream(description->getStructByName("S2"), "stream1", "",
                                         DDLStreamStructVec(), 1));

    const Result restored = description->restoreLevel(2);
    ASSERT_EQ(description->getStructs().size(), 1u);
    const DDLElementVec& elements = description->getStructByName("Keeper")->getElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->getName(), "own");
    EXPECT_TRUE(description->getUnitByName("u1")->getRefUnits().empty());
    EXPECT_TRUE(description->getStreams().empty());

    // The answer is that of an inspection of what is left.
    DDLInspector inspector;
    EXPECT_EQ(restored.getErrorCode(), inspector.visitDDL(description.get()).getErrorCode());
}

TEST(RestoreLevel, AnswersTheInspectionsFailure)
{
    std::unique_ptr<DDLDescription> description = inspectable();
    // Two base units of one name make the inspection fail. Both are of level 1, so a restore to
    // level 3 leaves the conflict in place.
    description->addBaseunit(new DDLBaseunit("m", "m", "", 1));
    description->addBaseunit(new DDLBaseunit("m", "m", "", 1));
    addLevel(*description, 3);
    EXPECT_EQ(description->restoreLevel(3).getErrorCode(), ERR_INVALID_ARG.getCode());
    // The failure does not undo the removal: b3 is gone and both duplicates are still there. The
    // extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(names(description->getBaseunits()), (std::vector<std::string>{"m", "m"}));
}

} // namespace
