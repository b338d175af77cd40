/*
 * Joins the base URL and the query, then enciphers the whole; a crypto key of 0 leaves it plain.
 */
#include "net/AccountRequest.h"

#include "data/GGGameData.h"
#include "net/GGEncryptManager.h"

std::string AccountRequest::EncipheredURL(const std::string& query) {
    return GGEncryptManager::sharedEncrytManager()->Encrypt(
        GGHttpCommunicator::sharedHttpCommunicator()->GetBaseURL() + query,
        GGGameData::sharedGameData()->m_AccountInfo.CryptoKey);
}
