// Streams, stream structs, stream meta types and properties.
#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;

// Exercises streams, the stream structs they hold, and stream meta types with their properties.
// structNames() reduces a stream to the ordered names of its stream structs, which most list
// checks compare. The recurring question is ownership: objects added by pointer are kept as they
// are, whereas copying, create() and the clone methods make new ones, and the tests tell the two
// apart by comparing addresses. The struct types and the parent meta type are only referred to, so
// they must outlive whatever points at them.
std::vector<std::string> structNames(const DDLStream& stream)
{
    std::vector<std::string> names;
    for (const DDLStreamStruct* stream_struct : stream.getStructs())
    {
        names.push_back(stream_struct->getName());
    }
    return names;
}

// The streams keep plain pointers to these two types. As fixture members they are built anew for
// each test and outlive the streams local to the test body.
class DDLStreamTest : public ::testing::Test
{
protected:
    DDLComplex pos{"tPos", 1};
    DDLComplex speed{"tSpeed", 1};
};

TEST_F(DDLStreamTest, Default)
{
    const DDLStream stream;
    EXPECT_FALSE(stream.isInitialized());
    // A stream starts at level 4, while stream structs and meta types report 0 further down.
    EXPECT_EQ(stream.getCreationLevel(), 4);
    EXPECT_TRUE(stream.isOverwriteable());
    EXPECT_FALSE(stream.isPredefined());
    EXPECT_EQ(stream.getDDLVersion(), DDLVersion::ddl_version_invalid);
    EXPECT_EQ(stream.getType(), "");
    EXPECT_EQ(stream.getTypeObject(), nullptr);
}

TEST_F(DDLStreamTest, TypeDecidesInitialisation)
{
    DDLStream stream(&pos, "s", "d", {}, 2);
    EXPECT_TRUE(stream.isInitialized());
    EXPECT_EQ(stream.getType(), "tPos");
    EXPECT_EQ(stream.getCreationLevel(), 2);
    // Taking the type away is allowed and turns the stream back into an uninitialised one;
    // getType() then gives an empty string instead of following the null pointer.
    stream.setType(nullptr);
    EXPECT_FALSE(stream.isInitialized());
    EXPECT_EQ(stream.getType(), "");
    EXPECT_EQ(stream.getTypeObject(), nullptr);
    stream.setType(&speed);
    EXPECT_EQ(stream.getTypeObject(), &speed);
}

TEST_F(DDLStreamTest, CopyOfAnUninitialisedStream)
{
    DDLStream source(&pos, "s");
    source.addStruct(new DDLStreamStruct(&pos, 0));
    // The type is cleared only after the stream struct was added, so the copy has to cope with a
    // null type and still carry over the name and the list.
    source.setType(nullptr);
    const DDLStream copy(source);
    EXPECT_FALSE(copy.isInitialized());
    EXPECT_EQ(copy.getTypeObject(), nullptr);
    EXPECT_EQ(copy.getName(), "s");
    ASSERT_EQ(copy.getStructs().size(), 1u);
    // Different addresses show a deep copy; with shared pointers both streams would hold the same
    // stream struct.
    EXPECT_NE(copy.getStructs()[0], source.getStructs()[0]);
}

TEST_F(DDLStreamTest, CopyMoveAndSwap)
{
    DDLStream source(&pos, "s", "desc", {}, 6);
    DDLVersion version(3, 0);
    source.setDDLVersion(version);
    source.addStruct(new DDLStreamStruct(&speed, 8, "second"));
    const DDLStream copy(source);
    EXPECT_TRUE(copy.isInitialized());
    EXPECT_EQ(copy.getDescription(), "desc");
    EXPECT_EQ(copy.getCreationLevel(), 6);
    EXPECT_EQ(copy.getDDLVersion(), DDLVersion(3, 0));
    EXPECT_EQ(structNames(copy), std::vector<std::string>{"second"});

    DDLStream moved(std::move(source));
    EXPECT_EQ(moved.getName(), "s");
    EXPECT_EQ(moved.getDDLVersion(), DDLVersion(3, 0));
    // The source of a move is left like a default stream: no structs, no type, and level 4 instead
    // of the 6 it was built with.
    EXPECT_TRUE(source.getStructs().empty());
    EXPECT_FALSE(source.isInitialized());
    EXPECT_EQ(source.getCreationLevel(), 4);

    DDLStream other(&speed, "o");
    swap(moved, other);
    EXPECT_EQ(moved.getName(), "o");
    EXPECT_EQ(other.getStructs().size(), 1u);
    // moved holds the content of "o" by now, so the assignment has to replace the name, the type
    // and the list, again with copies of the stream structs.
    moved = copy;
    EXPECT_EQ(moved.getName(), "s");
    EXPECT_NE(moved.getStructs()[0], copy.getStructs()[0]);
}

TEST_F(DDLStreamTest, CreateCopiesTheStreamStructs)
{
    DDLStream stream;
    DDLVersion version(2, 0);
    stream.setDDLVersion(version);
    // This object lives on the stack, so the stream must not take it over; create() has to store a
    // copy.
    DDLStreamStruct given(&pos, 0);
    // A null type is refused before anything is stored: the list stays empty although a stream
    // struct was passed.
    EXPECT_EQ(stream.create(nullptr, "s", "d", {&given}, 2), ERR_POINTER);
    EXPECT_FALSE(stream.isInitialized());
    EXPECT_TRUE(stream.getStructs().empty());
    EXPECT_TRUE(ku_util::result::isOk(stream.create(&pos, "s", "d", {&given}, 2)));
    EXPECT_TRUE(stream.isInitialized());
    EXPECT_EQ(stream.getName(), "s");
    EXPECT_EQ(stream.getDescription(), "d");
    EXPECT_EQ(stream.getCreationLevel(), 2);
    // create() has no version argument and leaves the version set beforehand as it was.
    EXPECT_EQ(stream.getDDLVersion(), DDLVersion(2, 0));
    ASSERT_EQ(stream.getStructs().size(), 1u);
    EXPECT_NE(stream.getStructs()[0], &given);
}

TEST_F(DDLStreamTest, StreamStructLists)
{
    DDLStream stream(&pos, "s");
    stream.addStruct(new DDLStreamStruct(&pos, 0));
    // A null pointer is ignored, which is why three names and not four are expected below.
    stream.addStruct(nullptr);
    stream.addStruct(new DDLStreamStruct(&speed, 4, "named"));
    stream.addStruct(new DDLStreamStruct(&pos, 8));
    EXPECT_EQ(structNames(stream), (std::vector<std::string>{"tPos", "named", "tPos"}));

    // Without an own name a stream struct is removed by its type's name; the
    // first match goes.
    EXPECT_EQ(stream.removeStruct("tSpeed"), ERR_NOT_FOUND);
    // Names are compared with regard to case, so "tpos" does not match "tPos".
    EXPECT_EQ(stream.removeStruct("tpos"), ERR_NOT_FOUND);
    EXPECT_TRUE(ku_util::result::isOk(stream.removeStruct("tPos")));
    ASSERT_EQ(stream.getStructs().size(), 2u);
    // The entry at byte 0 was removed. What is left is "named" at 4 and the second "tPos" at 8, so
    // index 1 gives 8.
    EXPECT_EQ(stream.getStructs()[1]->getBytepos(), 8u);

    // The stream is handed its own list. The copies must be made before the old entries are
    // dropped, or the source would vanish while being read.
    stream.cloneStructs(stream.getStructs());
    EXPECT_EQ(structNames(stream), (std::vector<std::string>{"named", "tPos"}));

    DDLStreamStruct* kept = stream.getStructs()[1];
    DDLStreamStruct* added = new DDLStreamStruct(&speed, 0, "added");
    // refStructs takes the pointers themselves. kept is in both the old and the new list, so it
    // must survive the exchange, while "named" drops out.
    stream.refStructs({kept, added});
    EXPECT_EQ(structNames(stream), (std::vector<std::string>{"tPos", "added"}));
    EXPECT_EQ(stream.getStructs()[0], kept);

    DDLStreamStruct given(&speed, 2);
    stream.cloneStructs({&given});
    EXPECT_EQ(structNames(stream), std::vector<std::string>{"tSpeed"});
}

TEST_F(DDLStreamTest, StreamStruct)
{
    DDLStreamStruct unnamed(&pos, 3);
    EXPECT_TRUE(unnamed.isInitialized());
    EXPECT_EQ(unnamed.getName(), "tPos");
    EXPECT_EQ(unnamed.getType(), "tPos");
    EXPECT_EQ(unnamed.getCreationLevel(), 0);
    unnamed.setName("own");
    EXPECT_EQ(unnamed.getName(), "own");

    unnamed.setType(nullptr);
    EXPECT_FALSE(unnamed.isInitialized());
    EXPECT_EQ(unnamed.getType(), "");
    EXPECT_EQ(unnamed.getTypeObject(), nullptr);
    // With neither an own name nor a type to borrow one from, the name is empty.
    unnamed.setName("");
    EXPECT_EQ(unnamed.getName(), "");

    EXPECT_EQ(unnamed.create(nullptr, 9, "x"), ERR_POINTER);
    // The refused create() left the position at 3 instead of taking over the 9.
    EXPECT_EQ(unnamed.getBytepos(), 3u);
    EXPECT_TRUE(ku_util::result::isOk(unnamed.create(&speed, 9, "x")));
    EXPECT_EQ(unnamed.getTypeObject(), &speed);
    EXPECT_EQ(unnamed.getBytepos(), 9u);
    EXPECT_EQ(unnamed.getName(), "x");
    const DDLStreamStruct copy(unnamed);
    EXPECT_EQ(copy.getTypeObject(), &speed);
}

TEST(DDLStreamMetaType, PropertiesAndParent)
{
    const DDLStreamMetaType parent("video", "1");
    EXPECT_EQ(parent.getParent(), "");
    EXPECT_EQ(parent.getParentObject(), nullptr);
    EXPECT_EQ(parent.getCreationLevel(), 0);
    EXPECT_FALSE(parent.isOverwriteable());
    EXPECT_FALSE(parent.isPredefined());

    // The meta type takes over this very object, as the address check below shows. The pointer is
    // kept to tell the original from copies.
    DDLProperty* width = new DDLProperty("width", "tUInt32");
    DDLStreamMetaType child("camera", "2.1", {width, new DDLProperty("fps", "tFloat32")}, &parent);
    EXPECT_TRUE(child.isInitialized());
    EXPECT_EQ(child.getVersion(), "2.1");
    EXPECT_EQ(child.getParent(), "video");
    ASSERT_EQ(child.getProperties().size(), 2u);
    EXPECT_EQ(child.getProperties()[0], width);
    EXPECT_EQ(width->getType(), "tUInt32");
    EXPECT_EQ(width->getCreationLevel(), 0);

    {
        const DDLStreamMetaType copy(child);
        EXPECT_EQ(copy.getParentObject(), &parent);
        ASSERT_EQ(copy.getProperties().size(), 2u);
        EXPECT_NE(copy.getProperties()[0], width);
        EXPECT_EQ(copy.getProperties()[1]->getName(), "fps");
    }
    // The copy has been destroyed by now. That width can still be read shows that the copy deleted
    // only its own properties.
    EXPECT_EQ(width->getName(), "width");

    // As with the stream structs, cloning from its own list must work. The result is read through
    // the list, since width need not exist any longer.
    child.cloneProperties(child.getProperties());
    EXPECT_EQ(child.getProperties()[0]->getName(), "width");
    const DDLProperty given("height", "tUInt32");
    // The vector holds non-const pointers, hence the cast. The property is on the stack and is
    // only copied from.
    child.cloneProperties({const_cast<DDLProperty*>(&given)});
    ASSERT_EQ(child.getProperties().size(), 1u);
    EXPECT_EQ(child.getProperties()[0]->getName(), "height");

    DDLStreamMetaType other("other", "3");
    swap(child, other);
    EXPECT_EQ(child.getName(), "other");
    EXPECT_TRUE(child.getProperties().empty());
    // The parent moves along with the swap, so other now refers to it and child has none.
    EXPECT_EQ(other.getParentObject(), &parent);
    other = child;
    EXPECT_EQ(other.getName(), "other");
    // Assignment also takes over the missing parent and does not keep the former one.
    EXPECT_EQ(other.getParentObject(), nullptr);
    other.setName("renamed");
    EXPECT_EQ(other.getName(), "renamed");
}

} // namespace
