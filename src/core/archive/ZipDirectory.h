#pragma once

// A look at an archive's central directory without libzip, for what libzip does not check.
namespace ZipDirectory {

// Whether two members' records share bytes of the archive, as in a zip bomb whose entries all
// point at one record (each would unpack the same data again). Reads the central directory of
// the open archive; false when there is none to read (libzip then says what is wrong).
bool hasOverlappingMembers(int fd);

} // namespace ZipDirectory
