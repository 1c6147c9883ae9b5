// Reading records of vestrel.obj. Every load names the file, opens it with the record size of
// its region, positions, reads whole records and closes; the I/O result is tested after each
// step and the first failure ends the program with a run-time error: the I/O result as its
// number (2 missing file, 5 no permission to read it, 100 read past the end, ...).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/dos/files.h"

class DataFile {
 public:
  // Opens vestrel.obj for reading records of record_size bytes.
  explicit DataFile(uint32_t record_size);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  void Seek(int record);
  // Reads the next whole record into destination.
  void Read(void* destination);
  void Close();

 private:
  uint32_t record_size_;
  platform::ReadOnlyFile file_;
};

// Opens the file, positions at first_record and reads one record into each destination in
// turn, then closes it.
void ReadDataRecord(uint32_t record_size, int first_record, std::initializer_list<void*> destinations);

// Ends the program with run-time error result unless result is 0.
void CheckIo(int result, const char* what);
// The same for the result of opening the data file at path with file: the message says that
// the file cannot be opened and why.
void CheckOpen(int result, const platform::ReadOnlyFile& file, const std::string& path);
