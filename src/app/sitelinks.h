// Web addresses behind the splash window's two hyperlink labels.
#pragma once

// The maker's site: shown as the resting caption of the product link.
inline constexpr const char* kProductSite = "http://www.quorvel.example/";
inline constexpr const char* kProductDomain = "www.quorvel.example";
// What the product link opens.
inline constexpr const char* kProductPage = "http://www.quorvel.example/software/quorvel.html";
// The review of the program on the review site, without a scheme: the label adds "http://".
inline constexpr const char* kReviewDomain = "www.zdnet.com";
inline constexpr const char* kReviewPage = "www.zdnet.com/product/quorvel/review.html";
