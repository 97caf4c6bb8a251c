/*
 * Turns the bytes of one sprite-animation file into the lists of SPX_Data and looks records up in
 * them. ReadData loads the whole file, checks its header and passes one Reader through readRecords
 * four times: bitmaps, tile sets, frames, actions. Nothing seeks, so this must be the order of the
 * bytes, and the first nonzero result ends the reading. Tile sets are tied to their bitmaps last.
 * Each bitmap holds its own texture reference and settles the texture cache entry when it is
 * destroyed or move-assigned.
 */
#include "animation/spx/spx_data.h"

#include "animation/spx/io_stream.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr std::int32_t kMagic = 0x53505833; // "SPX3"
constexpr int kFirstVersion = 10;
constexpr int kPointVersion = 13;
constexpr int kLastVersion = 13;

// When the engine's texture cache is the texture's only other holder, it is taken out of the cache, so
// that the texture goes with its bitmap. The cache may be gone (a restart destroys it while the records
// survive); removing by the texture itself touches only the entry that holds this very texture.
void giveUpTexture(eng::RefPtr<eng::Texture2D>& texture) {
    if (!texture) {
        return;
    }
    // A count of 2 is this bitmap and one other holder. Say three bitmaps and the cache alone
    // share a texture, a count of 4: the first two to go see 4 and 3 and merely drop their
    // reference, the last sees 2 and clears the cache entry.
    if (texture->getReferenceCount() == 2) {
        if (eng::TextureCache* cache = eng::TextureCache::existingInstance()) {
            cache->removeTexture(texture.get());
        }
    }
    texture = nullptr;
}

// The record readers. The records are appended as they are read, so what is reserved never runs ahead
// of the bytes that were there. Each returns an SPX_Result; the end of the data inside a record is 11.
class Reader {
public:
    explicit Reader(IO_InputDataStream& stream) : _in(stream) {}

    // Sign-extends, so 0xFF is -1. A name length read this way is at most 127, which just fits the
    // field with its terminator; bytes from 0x80 up turn negative and name() refuses them.
    int i8() { return static_cast<std::int8_t>(_in.ReadByte()); }
    int i16() { return static_cast<std::int16_t>(_in.ReadShort()); }
    std::int32_t i32() { return _in.ReadInt(); }

    int bitmap(SPX_Bitmap& bitmap) {
        try {
            bitmap.id = i16();
            bitmap.a = i16();
            bitmap.b = i16();
            return name(i8(), bitmap.name);
        } catch (const IO_Exception&) {
            return SPX_READ_ERROR;
        }
    }

    int tileSet(SPX_TileSet& set) {
        try {
            set.kind = i8();
            set.bitmapId = i16();
            if (set.kind == 1) {
                set.g1 = i16();
                set.g2 = i16();
                set.g3 = i16();
                set.g4 = i16();
                // Both factors are 16-bit, so the product fits an int. A grid leaves the tile list
                // empty, and SPX_FrameNode::findTile checks against that list, not this count, so
                // elements pointing into a grid show nothing.
                set.tileCount = set.g3 * set.g4;
                return SPX_OK;
            }
            if (set.kind != 2) {
                return SPX_BAD_KIND;
            }
            set.tileCount = i16();
            if (set.tileCount < 0) {
                return SPX_READ_ERROR;
            }
            for (int index = 0; index < set.tileCount; ++index) {
                set.tiles.push_back({rect()});
            }
            return SPX_OK;
        } catch (const IO_Exception&) {
            return SPX_READ_ERROR;
        }
    }

    int frame(SPX_Frame& frame) {
        try {
            frame.value = i32();
            frame.bounds = rect();
            const int elements = i16();
            if (elements < 0) {
                return SPX_READ_ERROR;
            }
            for (int index = 0; index < elements; ++index) {
                // Each element opens with a kind byte, and only 1, a placed tile, is known. The
                // length of another kind is not known either, so it cannot be skipped and the read
                // ends.
                if (i8() != 1) {
                    return SPX_BAD_KIND;
                }
                // The nothrow form gives null on failure. Vector growth still throws
                // std::bad_alloc, which passes the IO_Exception handler below and becomes the same
                // result in ReadData.
                std::unique_ptr<SPX_TileElement> element(new (std::nothrow) SPX_TileElement);
                if (!element) {
                    return SPX_OUT_OF_MEMORY;
                }
                element->value = i32();
                element->tileSetIndex = i16();
                element->tileIndex = i16();
                element->transform = i8();
                element->x = static_cast<float>(i16());
                element->y = static_cast<float>(i16());
                frame.elements.push_back(std::move(element));
            }
            const int collisions = i16();
            if (collisions < 0) {
                return SPX_READ_ERROR;
            }
            for (int index = 0; index < collisions; ++index) {
                frame.collisionRects.push_back(rect());
            }
            return SPX_OK;
        } catch (const IO_Exception&) {
            return SPX_READ_ERROR;
        }
    }

    int action(SPX_Action& action, bool withPoints) {
        try {
            if (const int result = name(i8(), action.name)) {
                return result;
            }
            // Decides the layout of the sequence: with 1 each item is a frame index and a delay,
            // otherwise the index alone, and the delays stay 0.
            const bool withDelays = i8() == 1;
            action.rect = rect();
            action.transform = i16();
            const int length = i16();
            if (length < 0) {
                return SPX_READ_ERROR;
            }
            for (int index = 0; index < length; ++index) {
                SPX_SequenceItem item;
                item.frameIndex = static_cast<std::int16_t>(i16());
                if (withDelays) {
                    item.delay = static_cast<std::uint32_t>(i32());
                }
                action.sequence.items.push_back(item);
            }
            if (!withPoints) {
                return SPX_OK;
            }
            // Point names have a 16-bit length, so here the upper bound in name() matters: 127 is
            // taken, 128 is a read error. Of two points with the same name the later one stays.
            const int points = i16();
            for (int index = 0; index < points; ++index) {
                char pointName[SPX_NAME_SIZE] = {};
                if (const int result = name(i16(), pointName)) {
                    return result;
                }
                SPX_Point point;
                point.x = i32();
                point.y = i32();
                action.pointMap.addPoint(pointName, point);
            }
            return SPX_OK;
        } catch (const IO_Exception&) {
            return SPX_READ_ERROR;
        }
    }

private:
    SPX_Rect rect() {
        SPX_Rect rect;
        rect.x1 = static_cast<float>(i16());
        rect.y1 = static_cast<float>(i16());
        rect.x2 = static_cast<float>(i16());
        rect.y2 = static_cast<float>(i16());
        return rect;
    }

    // A name of `length` bytes into a field of SPX_NAME_SIZE. A length that the field cannot hold is a read
    // error. A name cut short by the end of the data keeps what arrived; the next read fails.
    int name(int length, char (&field)[SPX_NAME_SIZE]) {
        if (length < 0 || length >= SPX_NAME_SIZE) {
            return SPX_READ_ERROR;
        }
        _in.Read(field, length);
        field[length] = '\0';
        return SPX_OK;
    }

    IO_InputDataStream& _in;
};

// Reads a count of at least `least`, then that many records, each appended to `records` as it is read.
// The first failure is the result.
template <class Record, class ReadOne>
int readRecords(Reader& reader, std::vector<Record>& records, int least, ReadOne readOne) {
    // Read outside the handlers of the record readers: data that ends here throws up to ReadData,
    // which returns the same SPX_READ_ERROR.
    const int count = reader.i16();
    if (count < least) {
        return SPX_READ_ERROR;
    }
    for (int index = 0; index < count; ++index) {
        // The record joins the list before it is filled, so a failure leaves a half-read one at
        // the end. That is one reason why the data has to be discarded then.
        records.emplace_back();
        if (const int result = readOne(records.back())) {
            return result;
        }
    }
    return SPX_OK;
}

} // namespace

SPX_Bitmap::~SPX_Bitmap() {
    giveUpTexture(texture);
}

SPX_Bitmap& SPX_Bitmap::operator=(SPX_Bitmap&& other) noexcept {
    // Without this test a self-move would give up the texture first and leave the bitmap with
    // none.
    if (this != &other) {
        giveUpTexture(texture);
        id = other.id;
        a = other.a;
        b = other.b;
        texture = std::move(other.texture);
        std::memcpy(name, other.name, sizeof(name));
        loadedByAsync = other.loadedByAsync;
        placeholder = other.placeholder;
    }
    return *this;
}

SPX_Point* SPX_PointMap::getPoint(std::string name) {
    const auto found = _points.find(name);
    return found == _points.end() ? nullptr : &found->second;
}

void SPX_PointMap::addPoint(const std::string& name, SPX_Point point) {
    _points[name] = point;
}

int SPX_Data::ReadData(const std::string& name) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(name);
    if (fullPath.empty()) {
        return SPX_NO_SUCH_FILE;
    }
    const std::optional<std::string> bytes = files->getFileData(fullPath);
    if (!bytes || bytes->empty()) {
        return SPX_READ_ERROR;
    }
    IO_InputBuffer buffer;
    buffer.Open(bytes->data(), static_cast<int>(bytes->size()));
    IO_InputDataStream stream;
    stream.Open(&buffer);
    Reader reader(stream);

    try {
        if (reader.i32() != kMagic) {
            return SPX_NOT_SPRITE_FILE;
        }
        const int version = reader.i8();
        if (version < kFirstVersion || version > kLastVersion) {
            return SPX_NOT_SPRITE_FILE;
        }

        // Versions 10 to 12 end an action after its sequence. The test is for equality, so raising
        // kLastVersion means revisiting it, or the new version is read without points.
        const bool withPoints = version == kPointVersion;
        int result =
            readRecords(reader, bitmaps, 1, [&](SPX_Bitmap& bitmap) { return reader.bitmap(bitmap); });
        if (!result) {
            result = readRecords(reader, tileSets, 0, [&](SPX_TileSet& set) { return reader.tileSet(set); });
        }
        if (!result) {
            result = readRecords(reader, frames, 1, [&](SPX_Frame& frame) { return reader.frame(frame); });
        }
        if (!result) {
            result = readRecords(reader, actions, 1,
                                 [&](SPX_Action& action) { return reader.action(action, withPoints); });
        }
        if (result) {
            return result;
        }
    } catch (const IO_Exception&) {
        return SPX_READ_ERROR;
    } catch (const std::bad_alloc&) {
        return SPX_OUT_OF_MEMORY;
    }

    // Turns each bitmap id into a list position once, for quick access when drawing. With bitmaps
    // of ids 5 and 9, a set for id 9 gets index 1, and a set for id 7 fails the file. The
    // positions hold only while the bitmap list keeps its order.
    for (SPX_TileSet& set : tileSets) {
        set.bitmapIndex = GetBitmapIndex(set.bitmapId);
        if (set.bitmapIndex < 0) {
            return SPX_MISSING_BITMAP;
        }
    }
    // Stored last, after every check has passed. The texture functions derive the image folder
    // from it.
    path = name;
    return SPX_OK;
}

int SPX_Data::GetActionIndex(const char* name) const {
    if (!name) {
        return -1;
    }
    for (std::size_t index = 0; index < actions.size(); ++index) {
        if (std::strcmp(actions[index].name, name) == 0) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int SPX_Data::GetBitmapIndex(int id) const {
    // Ids are not checked for duplicates on reading; the first in file order wins, also for the
    // tile sets.
    for (std::size_t index = 0; index < bitmaps.size(); ++index) {
        if (bitmaps[index].id == id) {
            return static_cast<int>(index);
        }
    }
    return -1;
}
