#pragma once
// The faces chosen for families in earlier runs, kept in a file of the user's cache folder, so
// that a start whose fonts have not changed asks fontconfig nothing: reading the installed faces
// and matching costs far more than the window's whole first paint. The file holds the font
// folders the choices were made from and fontconfig's cache folder, with their times
// (FontFolders.h), and last a check of every byte before it; a font folder that changed since,
// appeared or went away makes the whole file stale. A file
// that fails its check, or holds a choice of a face outside those folders or of a family the choice
// did not try, is named on standard error, not read, and rebuilt. A kept face that cannot be opened
// is the caller's to report with Drop().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FaceChoice.h"
#include "FontFolders.h"

namespace sys {

// What a choice was made for: the family as asked, the weight and language, and the faces our
// substitution table tried for it (a changed table makes a kept choice stale).
struct FaceRequest {
  std::string family;
  bool bold = false;
  bool russian = false;
  std::string candidates;

  friend bool operator==(const FaceRequest&, const FaceRequest&) = default;
};

class FaceMatchCache {
 public:
  // Without a path nothing is kept.
  explicit FaceMatchCache(std::optional<std::string> path);

  // The choice kept for `request`, if the file holds one and its folders are unchanged.
  std::optional<FaceChoice> Find(const FaceRequest& request);
  // Keeps `choice`, made from the faces in the folders `stamps` describe, for Save to write.
  // Choices kept from the same folders stay. Nothing is kept while a folder has only just changed.
  void Keep(const FaceRequest& request, const FaceChoice& choice,
            const std::vector<FolderStamp>& stamps);
  // Forgets every kept choice: one of them could not be opened. With a problem (a kept face that
  // is no regular file) the file is named as damaged, and rebuilt.
  void Drop(const std::string& problem = {});
  // At the end of the run, so that a first start does not wait for the disk before its first
  // frame: writes what was kept, or the file again when it could not be read, together with what
  // other programs kept meanwhile from the same folders. The file is replaced whole, so that
  // programs starting side by side never read half of one.
  void Save();

 private:
  struct Entry {
    FaceRequest request;
    FaceChoice choice;
  };
  void Load();
  // The file's choices while its folders are unchanged; with `warn` a damaged file is named.
  // `restamped` is set when the cache folder's stamp was taken anew.
  bool Read(std::vector<FolderStamp>& stamps, std::vector<Entry>& entries, bool warn,
            bool* restamped = nullptr);
  void Rebuild(const std::string& problem);
  void Write();

  std::optional<std::string> path_;
  bool loaded_ = false;
  bool rebuild_ = false;  // the file could not be read
  bool written_ = false;
  bool pending_ = false;  // kept, not yet written
  std::vector<FolderStamp> stamps_;
  std::vector<Entry> entries_;
};

// The file's text for its folder and face lines, each ending in a newline: the lines between the
// first line and the check.
std::string FaceMatchesText(std::string_view lines);

// $XDG_CACHE_HOME/classicdesk/face-matches, or under ~/.cache without it; none when the user
// points fontconfig at a configuration of their own, which any lookup may depend on, or when
// there is no home.
std::optional<std::string> DefaultFaceMatchCachePath();

}  // namespace sys
