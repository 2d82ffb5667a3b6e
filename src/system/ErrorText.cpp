// SPDX-License-Identifier: MIT
#include "system/ErrorText.h"

#include "system/Cp932.h"
#include "system/HostPath.h"

#include <cerrno>
#include <cstring>

namespace swh {
namespace {

// Gives Japanese text for the errors a user is likely to meet, and nullptr for the rest, which
// sends the caller to the C library's message. EACCES and EPERM share one text.
const char* JapaneseReason(int error) {
    switch (error) {
    case ENOSPC:
        return "ディスクの空き領域が不足しています";
    case EDQUOT:
        return "ディスク使用量の上限に達しています";
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました";
    case EROFS:
        return "読み取り専用のドライブです";
    case ENOENT:
        return "フォルダが見つかりません";
    case ENOTDIR:
        return "パスの途中にフォルダではないものがあります";
    case EISDIR:
        return "同じ名前のフォルダがあります";
    case ELOOP:
        return "シンボリックリンクのため書き込みません";
    case EIO:
        return "ディスクの読み書きに失敗しました";
    case ENAMETOOLONG:
        return "パスが長すぎます";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリが不足しています";
    default:
        return nullptr;
    }
}

// Only the reasons that read differently for reading are here; any other error falls through to
// ErrorReasonText, so ENOSPC still gets its general text.
const char* JapaneseReadReason(int error) {
    switch (error) {
    case ELOOP:
        return "シンボリックリンクのため読み込みません";
    case EINVAL:
        return "通常のファイルではないため読み込みません";
    case ENOENT:
        return "ファイルが見つかりません";
    case EISDIR:
        return "フォルダのため読み込めません";
    case EIO:
        return "ディスクの読み込みに失敗しました";
    default:
        return nullptr;
    }
}

} // namespace

std::string ReadErrorReasonText(int error) {
    if (const char* reason = JapaneseReadReason(error))
        return Cp932FromUtf8(reason);
    return ErrorReasonText(error);
}

std::string ErrorReasonText(int error) {
    // The texts are UTF-8 in the source and are converted to CP932 on each call.
    if (const char* reason = JapaneseReason(error))
        return Cp932FromUtf8(reason);
    char buffer[256];
    // The GNU strerror_r returns the message, which need not be in the buffer.
    const char* message = ::strerror_r(error, buffer, sizeof buffer);
    // The C library's message comes in host bytes and is converted to CP932 like a host name.
    return Cp932FromHostName(message);
}

} // namespace swh
