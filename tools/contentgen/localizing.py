"""Every text of the localisation table, in English, Korean and Japanese.

Keys the game composes ("Song_Info_" + id, "Tile_Name_" + id, "Game_Mode_" + mode name) and the keys
of the notice, question and comment texts are fixed by the code; the others are the labels the scene
layouts put on their texts. Placeholders such as {0} are filled by the game and stay as they are.
A song text is "composer - title" with exactly one "-", since the song list splits it there.
"""

# (key, English, Korean, Japanese)
SONG_INFO = [
    ("Petzold - Minuet in G", "페촐트 - G장조 미뉴에트", "ペツォールト - メヌエット ト長調"),
    ("Beethoven - Ode to Joy", "베토벤 - 환희의 송가", "ベートーヴェン - 歓喜の歌"),
    ("Beethoven - Für Elise", "베토벤 - 엘리제를 위하여", "ベートーヴェン - エリーゼのために"),
    ("Traditional - Twinkle Twinkle Little Star", "전래 동요 - 반짝반짝 작은 별", "童謡 - きらきら星"),
    ("Pachelbel - Canon in D", "파헬벨 - 캐논 D장조", "パッヘルベル - カノン ニ長調"),
    ("Traditional - Greensleeves", "잉글랜드 민요 - 그린슬리브스", "イングランド民謡 - グリーンスリーブス"),
    ("Mozart - Turkish March", "모차르트 - 터키 행진곡", "モーツァルト - トルコ行進曲"),
    ("Mozart - Eine kleine Nachtmusik", "모차르트 - 아이네 클라이네 나흐트무지크",
     "モーツァルト - アイネ・クライネ・ナハトムジーク"),
]

TILE_NAMES = [
    ("Classic", "클래식", "クラシック"),
    ("Starlight", "별빛", "星あかり"),
    ("Ocean Wave", "파도", "波しぶき"),
    ("Sweetheart", "하트", "ハート"),
    ("Piano Keys", "피아노 건반", "ピアノ鍵盤"),
    ("Neon Stripes", "네온 스트라이프", "ネオンストライプ"),
    ("Candy", "캔디", "キャンディ"),
    ("Galaxy", "은하수", "銀河"),
    ("Leaf", "나뭇잎", "木の葉"),
    ("Flame", "불꽃", "ほのお"),
    ("Frost", "서리꽃", "フロスト"),
    ("Pixel Cat", "픽셀 고양이", "ピクセルねこ"),
    ("Gold", "황금", "ゴールド"),
    ("Sakura", "벚꽃", "桜"),
    ("Circuit", "회로", "サーキット"),
    ("Melody", "멜로디", "メロディ"),
]

TEXTS = [
    # Start-up: title screen and age gate.
    ("Title_Loading", "Loading...", "로딩 중...", "読み込み中..."),
    ("Title_Tagline", "Play the melody, one tile at a time", "타일 하나하나로 멜로디를 연주하세요",
     "タイルをタップしてメロディーを奏でよう"),
    ("AGE_GATE_TITLE", "How old are you?", "나이를 알려 주세요", "年齢を教えてください"),
    ("AGE_GATE_DESC", "Please enter your age so we can show content that suits you.",
     "알맞은 콘텐츠를 보여 드리기 위해 나이를 입력해 주세요.",
     "あなたに合った内容を表示するため、年齢を入力してください。"),
    ("AGE_GATE_BUTTON_NAME", "Confirm", "확인", "決定"),
    ("AGE_GATE_INPUT_PLACEHOLDER", "Age", "나이", "年齢"),
    ("AGE_GATE_PRIVACY_POLICY", "Privacy Policy", "개인정보 처리방침", "プライバシーポリシー"),
    ("AGE_GATE_TERMS_OF_SERVICE", "Terms of Service", "이용약관", "利用規約"),
    # Lobby.
    ("Lobby_Tab_Music", "Songs", "전체 곡", "すべての曲"),
    ("Lobby_Tab_Favorite", "Favorites", "즐겨찾기", "お気に入り"),
    ("Lobby_Tab_Mission", "Missions", "미션", "ミッション"),
    ("Lobby_Mission_Coming_Soon", "Missions are coming soon.", "미션은 곧 열릴 예정이에요.",
     "ミッションは近日公開予定です。"),
    ("Lobby_Song_List_Empty_Favorite", "Mark a song as a favorite to see it here.",
     "곡을 즐겨찾기하면 여기에 표시돼요.", "お気に入りに登録した曲がここに表示されます。"),
    ("Lobby_Song_List_Coming_Soon", "More songs coming soon!", "새로운 곡이 곧 추가돼요!",
     "新曲、近日追加予定！"),
    ("Lobby_Song_Play", "PLAY", "플레이", "プレイ"),
    ("Lobby_Song_Unlock", "UNLOCK", "잠금 해제", "解放"),
    ("Lobby_Button_Spin", "Spin", "룰렛", "ルーレット"),
    ("Lobby_Button_Tile", "Tiles", "타일", "タイル"),
    ("Lobby_Button_Customize", "Create", "만들기", "つくる"),
    ("Lobby_Button_PVP", "Battle", "대전", "対戦"),
    ("User_Level_Label", "LV", "LV", "LV"),
    # Game board.
    ("Game_Mode_Slow", "SLOW", "슬로우", "スロー"),
    ("Game_Mode_Fast", "FAST", "패스트", "ファスト"),
    ("Tile_Start_Best_Score", "BEST {0}", "최고 {0}", "ベスト {0}"),
    ("Game_Tile_Restart", "TAP TO CONTINUE", "터치해서 계속", "タップで再開"),
    ("Game_Normal_Comment_Endless", "Endless mode! How far can you go?", "무한 모드! 어디까지 갈 수 있을까요?",
     "エンドレスモード！どこまで行ける？"),
    ("Game_Normal_Comment_More_Faster", "Even faster!", "더 빠르게!", "さらに加速！"),
    ("Game_Button_Home", "LOBBY", "로비", "ロビー"),
    # Game-over and result popups.
    ("Popup_Game_Over_Title", "Continue?", "이어서 할까요?", "コンティニュー？"),
    ("Popup_Game_Over_Desc", "Watch a video to keep playing from here.",
     "영상을 보면 여기서부터 이어서 플레이할 수 있어요.", "動画を見るとここから続けられます。"),
    ("Popup_Game_Over_Continue", "Continue", "이어하기", "つづける"),
    ("Popup_Game_Result_Title", "RESULT", "결과", "リザルト"),
    ("Popup_Game_Result_Score", "SCORE", "점수", "スコア"),
    ("Popup_Game_Result_Best", "NEW BEST!", "최고 기록!", "ベスト更新！"),
    ("Popup_Game_Result_Bonus_Jewel", "Double jewels", "보석 2배 받기", "ジュエル2倍"),
    ("Popup_Game_Result_Retry", "Retry", "다시 하기", "リトライ"),
    ("Popup_Game_Result_Lobby", "Home", "홈", "ホーム"),
    ("Popup_Game_Result_Recommend", "Try this song next", "다음 추천 곡", "次のおすすめ曲"),
    # Rewards: level-up, item-got and puzzle popups.
    ("Popup_Level_Up_Title", "LEVEL UP!", "레벨 업!", "レベルアップ！"),
    ("Popup_Level_Up_Reward", "Rewards", "보상", "報酬"),
    ("Popup_Item_Get_Title", "NEW TILE", "새 타일", "ニュータイル"),
    ("Popup_Item_Get_Tile_Desc", "You got a new tile!", "새로운 타일을 얻었어요!", "新しいタイルを手に入れました！"),
    ("Popup_Open_Puzzle_Title", "Puzzle Pieces", "퍼즐 조각", "パズルのピース"),
    ("Popup_Open_Puzzle_Desc", "Collect pieces to unlock puzzle tiles.", "조각을 모아 퍼즐 타일을 열어 보세요.",
     "ピースを集めてパズルタイルを解放しよう。"),
    ("Popup_Open_Puzzle_Claim", "Claim", "받기", "受け取る"),
    # Daily spin.
    ("Popup_Lobby_Spin_Title", "Daily Spin", "오늘의 룰렛", "デイリールーレット"),
    ("Popup_Lobby_Spin_Free", "Free Spin", "무료 돌리기", "無料で回す"),
    ("Popup_Lobby_Spin_Ad", "Spin with a video", "영상 보고 돌리기", "動画を見て回す"),
    ("Popup_Lobby_Spin_No_More", "No spins left today. Come back tomorrow!", "오늘은 모두 돌렸어요. 내일 또 만나요!",
     "今日はもう回せません。また明日！"),
    # Tile collection and puzzle draw.
    ("Popup_Tile_Select_Title", "Tile Collection", "타일 컬렉션", "タイルコレクション"),
    ("Popup_Tile_Select_Tab_Tile", "Tiles", "타일", "タイル"),
    ("Popup_Tile_Select_Tab_Custom", "Custom", "커스텀", "カスタム"),
    ("Popup_Tile_Select_Gacha", "Puzzle Draw", "퍼즐 뽑기", "パズルガチャ"),
    ("Popup_Tile_Select_Unlock", "Unlock", "잠금 해제", "解放"),
    ("Popup_Tile_Gacha_Title", "Puzzle Draw", "퍼즐 뽑기", "パズルガチャ"),
    ("Popup_Tile_Gacha_Desc", "Draw a piece for one of the puzzle tiles.", "퍼즐 타일 중 하나의 조각을 뽑아요.",
     "パズルタイルのピースを1つ引きます。"),
    ("Popup_Tile_Gacha_Button", "Draw", "뽑기", "引く"),
    # Custom tiles and the tile editor.
    ("Custom_Tile_Name_Default", "My Tile", "나의 타일", "マイタイル"),
    ("Popup_Custom_Tile_Add_Slot", "Add Slot", "슬롯 추가", "スロット追加"),
    ("Popup_Custom_Tile_Edit", "Edit", "편집", "編集"),
    ("Popup_Customize_Tile_Title", "Tile Editor", "타일 만들기", "タイルエディター"),
    ("Popup_Customize_Tile_Name_Placeholder", "Name your tile", "타일 이름을 입력하세요", "タイルの名前を入力"),
    ("Popup_Customize_Tile_Draw", "Draw", "그리기", "ペン"),
    ("Popup_Customize_Tile_Erase", "Erase", "지우개", "消しゴム"),
    ("Popup_Customize_Tile_Pick", "Pick", "스포이트", "スポイト"),
    ("Popup_Customize_Tile_Undo", "Undo", "실행 취소", "元に戻す"),
    ("Popup_Customize_Tile_Redo", "Redo", "다시 실행", "やり直す"),
    ("Popup_Customize_Tile_Camera", "Camera", "카메라", "カメラ"),
    ("Popup_Customize_Tile_Gallery", "Gallery", "갤러리", "ギャラリー"),
    ("Popup_Customize_Tile_Share", "Share", "공유", "シェア"),
    ("Popup_Customize_Tile_Color", "Color", "색상", "カラー"),
    ("Tile_Editor_Image_Unreadable", "That file could not be opened.", "파일을 열 수 없어요.", "ファイルを開けませんでした。"),
    ("Tile_Editor_Image_Not_Image", "That file is not a PNG or JPEG picture.", "PNG나 JPEG 그림 파일이 아니에요.",
     "PNGまたはJPEGの画像ではありません。"),
    ("Tile_Editor_Image_Too_Large", "That picture is too large.", "그림이 너무 커요.", "画像が大きすぎます。"),
    ("Tile_Editor_Share_Saved", "Saved to {0} (the path is on the clipboard).", "{0}에 저장했어요 (경로를 복사했어요).",
     "{0} に保存しました（パスをコピーしました）。"),
    ("Tile_Editor_Share_Failed", "The tile could not be saved.", "타일을 저장하지 못했어요.", "タイルを保存できませんでした。"),
    ("Tile_Editor_Crop_Title", "Frame your picture", "그림 영역을 정하세요", "画像の範囲を決めよう"),
    ("Tile_Editor_Crop_Hint", "Drag to move, wheel or pinch to resize", "끌어서 옮기고, 휠이나 두 손가락으로 크기 조절",
     "ドラッグで移動、ホイールかピンチで拡大縮小"),
    ("Tile_Editor_Crop_Confirm", "Use", "사용", "使う"),
    ("Tile_Editor_Cancel", "Cancel", "취소", "キャンセル"),
    ("Tile_Editor_Browse_Title", "Choose a picture", "그림 고르기", "画像をえらぶ"),
    ("Tile_Editor_Browse_Home", "Home", "홈", "ホーム"),
    ("Tile_Editor_Browse_Data", "Game data", "게임 데이터", "ゲームデータ"),
    ("Tile_Editor_Browse_Up", "Up", "위로", "上へ"),
    ("Tile_Editor_Browse_Empty", "No folders or pictures here.", "폴더나 그림이 없어요.", "フォルダーも画像もありません。"),
    # Shared popups: questions, notices, profile.
    ("Popup_Ask_Title", "Confirm", "확인", "確認"),
    ("Popup_Ask_Add_Custom_Tile_Slot", "Add a new tile slot for {0} jewels?", "보석 {0}개로 타일 슬롯을 추가할까요?",
     "ジュエル{0}個でタイルスロットを追加しますか？"),
    ("Popup_Ask_Change_Selected_Tile_To_Last_Custom", "Play with the tile you just made?",
     "방금 만든 타일로 플레이할까요?", "今つくったタイルでプレイしますか？"),
    ("Popup_Notice_Title", "Notice", "알림", "お知らせ"),
    ("Popup_Notice_Not_Enough_Jewel", "Not enough jewels.", "보석이 부족해요.", "ジュエルが足りません。"),
    ("Popup_Notice_Ads_Not_Loaded", "No video is ready right now. Please try again later.",
     "지금은 볼 수 있는 영상이 없어요. 잠시 후 다시 시도해 주세요.",
     "現在再生できる動画がありません。しばらくしてからもう一度お試しください。"),
    ("Popup_Notice_Not_Prepared_PVP", "Battle mode is coming soon!", "대전 모드는 준비 중이에요!",
     "対戦モードは準備中です！"),
    ("Popup_Notice_Copy_Complete", "Copied to the clipboard.", "클립보드에 복사했어요.",
     "クリップボードにコピーしました。"),
    ("Popup_Button_Yes", "Yes", "예", "はい"),
    ("Popup_Button_No", "No", "아니요", "いいえ"),
    ("Popup_Button_OK", "OK", "확인", "OK"),
    ("Popup_Button_Close", "Close", "닫기", "閉じる"),
    ("Popup_User_Profile_Title", "Profile", "프로필", "プロフィール"),
    ("Popup_User_Profile_Device_ID", "Device ID", "기기 ID", "デバイスID"),
    ("Popup_User_Profile_Copy", "Copy", "복사", "コピー"),
]


def localizing_rows(song_count, tile_count):
    """The table rows; the song and skin texts must cover every id of their tables."""
    if song_count != len(SONG_INFO) or tile_count != len(TILE_NAMES):
        raise SystemExit(f"localisation covers {len(SONG_INFO)} songs and {len(TILE_NAMES)} tiles, "
                         f"the tables have {song_count} and {tile_count}")
    entries = [(f"Song_Info_{i}",) + texts for i, texts in enumerate(SONG_INFO)]
    entries += [(f"Tile_Name_{i}",) + texts for i, texts in enumerate(TILE_NAMES)]
    entries += TEXTS
    keys = [entry[0] for entry in entries]
    duplicates = sorted({key for key in keys if keys.count(key) > 1})
    if duplicates:
        raise SystemExit(f"duplicate localisation keys: {duplicates}")
    return [{"Key": key, "En": en, "Ko": ko, "Jp": jp} for key, en, ko, jp in entries]
