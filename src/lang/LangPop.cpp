/*
 * Expands one list of key and text pairs twice: into the static string members of LangPop, and
 * into a table that byKey searches and count measures. Since both come from the same list, a
 * member and its table row carry the same text, and a new row extends both. tr and sk do not
 * consult the table; they join the pieces the caller passes, each of which getLang returns as it
 * is. The functions share constant data only and need no order of calls. Placeholders such as {0}
 * stay in the texts until a caller fills them.
 */
#include "lang/LangPop.h"

#include <iterator>

#include "rt/core/Number.h"

namespace tw {

// key, text
#define TW_LANGPOP_TEXTS(X) \
    X(pet, "宠物") \
    X(pet_atk, "宠物攻击") \
    X(pet_crit_def, "宠物暴击抵抗") \
    X(pet_exp, "宠物经验") \
    X(pet_lvl, "宠物等级") \
    X(pet_hp_shield, "宠物护盾") \
    X(pet_skill_lvlup, "提升宠物技能消耗：{0}x{1}\n( 狩猎场有几率获得 )") \
    X(pet_skill_del_suc, "技能删除成功") \
    X(pet_skill_lvlup_suc, "技能【{0}】升级到Lv.{1}") \
    X(pet_skill_learn_suc, "宠物学会了技能【{0}】") \
    X(pet_skill_lvl_max, "技能已经达到最高等级") \
    X(pet_skill_null_book, "没有可以学习的技能书\n技能书可以在狩猎场积分兑换") \
    X(pet_skill_count_max, "技能背包已满, 请先删除技能或激活技能背包位置") \
    X(pet_skill_already_armed, "该技能已经装备") \
    X(pet_skill_armed_max, "只能装3个技能") \
    X(pet_skill_del_rest, "确定删除技能【{0}】?") \
    X(pet_sell_idle, "空闲的宠物才能出售") \
    X(pet_op_idle, "宠物必须是空闲状态") \
    X(pet_catch_suc, "捉宠成功") \
    X(pet_catch_fail, "捉宠失败") \
    X(pet_sell_lock, "删除自定义名称后才能出售") \
    X(pet_loyal_add_check, "是否消耗【宠物忠诚丹】x{0}, 忠诚度+{1}?") \
    X(pet_loyal_low, "因为忠诚度过低不愿意出战回到背包") \
    X(pet_loyal_add, "【{0}】忠诚度+{1}") \
    X(pet_loyal_x, "忠诚度") \
    X(pet_rebirth_lvl, "宠物等级需要达到{0}级才能转生") \
    X(pet_rebirth_age, "宠物已经达到最高转生次数") \
    X(pet_rebirth_talent, "宠物天赋等级需要达到{0}级才能转生") \
    X(pet_age_condition, "转生条件: 宠物等级{0}, 主角{1}转") \
    X(pet_age_ctalent, "转生条件: 宠物天赋等级{0}") \
    X(pet_lvl_not_max, "宠物等级还没有达到上限") \
    X(pet_forge_list_null, "没有可以吞噬的宠物") \
    X(pet_adv_wood_rshop, "伐木声望不足, 无法兑换") \
    X(pet_condition_fight_b, "主角{0}级以后开放第二出战位") \
    X(pet_condition_fight_c, "主角{0}转以后开放第三出战位") \
    X(pet_no_exp_fight_b, "第二出战位宠物等级高于主角{0}级时不获得经验") \
    X(pet_no_exp_fight_c, "第三出战位宠物不获得战斗经验") \
    X(pet_forge_wash_color, "吞噬后宠物品质将重新计算, 确定继续?") \
    X(pet_forge_condition, "改名或者非空闲状态宠物不能吞噬\n被吞噬的宠物设置为休息, 改名-还原") \
    X(pet_tower, "宠物试炼") \
    X(pet_talent_fight, "出战中的宠物不能修改天赋") \
    X(pet_talent_flush, "更换天赋池消耗【{0}】x{1}, 是否继续?") \
    X(pet_talent_eft_flush, "领悟天赋效果消耗【{0}】x{1}") \
    X(pet_talent_eft_alert, "新领悟的天赋效果会替换当前效果, 确定继续?") \
    X(pet_talent_pointlack, "天赋点数不足") \
    X(pet_talent_lvl0, "天赋等级不足") \
    X(pet_talent_lvl1, "天赋等级提升到Lv.{0}") \
    X(pet_talent_exp, "天赋经验+{0}") \
    X(pet_talent_exp2, "天赋经验: {0}/{1}") \
    X(pet_talent_lvl_max, "天赋等级已达上限") \
    X(pet_talent_eft_fail, "天赋领悟失败") \
    X(pet_talent_wait, "天赋修炼中, 请稍后再来") \
    X(pet_talent_wait2, "剩余修炼时间: {0}") \
    X(pet_talent_eat, "吞噬获得天赋经验{0}") \
    X(pet_type_state, "宠物状态: {0}") \
    X(pet_tower_loc1, "宠物试炼第{0}层") \
    X(pet_tower_down, "挑战失败, 试炼层数下降1层") \
    X(pet_tower_up, "挑战成功, 试炼层数上升1层") \
    X(pet_tower_upf, "挑战成功, 进入第{0}层") \
    X(pet_tower_mat, "试炼奖励【{0}】x{1}") \
    X(pet_tower_max, "已经到达试炼最高层") \
    X(skill_miss, "精灵闪避") \
    X(skill_attr_dex, "敏捷加成") \
    X(skill_attr, "属性加成") \
    X(skill_team, "全队") \
    X(skill_teamb, "全体宠物") \
    X(skill_teamc, "出战宠物") \
    X(skill_eft, "技能效果") \
    X(skill_light, "光的精灵") \
    X(skill_mult_atk, "{0}发动连续攻击") \
    X(skill_mult_atk2, "{0}发动{1}段攻击") \
    X(skill_puppet_attack, "{0}挺身而出, 替{1}挡下攻击") \
    X(skill_mp_attack, "{0}燃烧了{1}点气力") \
    X(skill_pfight_4, "{0}伺机而动, 暴击率大幅提升") \
    X(skill_add_crit, "暴击率+{0}") \
    X(skill_trap_dex, "{0}中了迟缓陷阱, 敏捷-{1}") \
    X(skill_attack_dex, "敏捷额外伤害+{0}") \
    X(skill_aft_damage, "{0}追加一击, 造成{1}点伤害") \
    X(skill_soul_str, "灵属性克制") \
    X(skill_attr2_atk, "最终伤害+{0}") \
    X(skill_r_attr_atk, "骑宠攻击加成+{0}%") \
    X(skill_r_attr_atk2, "骑宠属性加成") \
    X(skill_f_atkdef, "攻击+{0}, 防御-{1}") \
    X(skill_attr3, "削弱光环") \
    X(skill_r_attr, "光环效果") \
    X(skill_buff_exist, "已经存在同类效果") \
    X(skill_buff_exist3N, "同类效果最多叠加3层") \
    X(skill_atk0, "普通攻击") \
    X(skill_frog_attr2, "蛙毒: 命中-{0}") \
    X(pvp_log_win, "恭喜,你挑战【{0}】,获胜") \
    X(pvp_log_fail, "很遗憾,挑战【{0}】失败") \
    X(pvp_log_fail_g, "很遗憾,挑战【{0}】失败, 损失{1}石币") \
    X(pvp_log_fail2, "【{0}】挑战你, 你失败了") \
    X(pvp_log_fail6, "你的狩猎席位被【{0}】抢走了") \
    X(pvp_log_fail5, "狩猎席位已被其他玩家占领") \
    X(pvp_log_fail4, "抢坑失败, 需要验证扫荡成功后才可以抢坑") \
    X(pvp_log_st, "开始挑战【{0}】") \
    X(pvp_log_win2, "【{0}】挑战你, 你获胜了") \
    X(pvp_log_win3, "成功占领狩猎席位") \
    X(pvp_log_fail3, "挑战超时, 挑战失败") \
    X(pvp_restrict, "主角{0}级以后才能进入狩猎场") \
    X(pvp_info2, "占领时间: {0}") \
    X(pvp_info3, "当前积分: {0}") \
    X(pvp_lack_score_min, "请至少攒够100积分再前往兑换奖品") \
    X(pvp_wait, "服务器通信中") \
    X(pvp_lack, "狩猎积分不足") \
    X(pvp_suc, "兑换成功") \
    X(pvp_score_info, "根据占领时间获得积分兑奖<br>周一早上0点清空积分数据") \
    X(pvp_annoy, "匿名进出狩猎场,打人再也不怕被报复") \
    X(pvp_award_clear, "周一早上0点清空积分数据") \
    X(pvp_award_price, "消耗{0}积分兑换【{1}】?") \
    X(egg_main_pet_bad1, "主宠物不符合图纸要求") \
    X(egg_train_time_1, "训练剩余时间: {0}") \
    X(egg_train_f_2, "训练需要2只材料宠物") \
    X(egg_train_f_3, "训练需要3只材料宠物") \
    X(egg_train_f_4, "训练需要4只材料宠物") \
    X(egg_train_f_5, "训练需要5只材料宠物") \
    X(egg_train_m_0, "请放入主宠物") \
    X(egg_train_m_1, "请放入材料宠物") \
    X(egg_train_m_2, "材料宠物必须是空闲状态") \
    X(egg_train_m_s, "完美度随机范围{0}%~{1}%(最高100%)") \
    X(egg_aftunpack_1, "拆分成功") \
    X(egg_enpack_1, "只能使用空闲的幻化石图纸") \
    X(egg_enpack_2, "只能寄存空闲的幻化石图纸") \
    X(egg_enpack_3, "幻化石图纸已满") \
    X(egg_enpack_4, "没有可以放入的幻化石图纸") \
    X(egg_enpack_done, "幻化完成") \
    X(egg_time_min, "训练时间太短") \
    X(egg_time_0, "训练已完成") \
    X(egg_perfect_100, "完美度已达到100%") \
    X(egg_eat_pop1, "吞噬图纸获得经验{0}") \
    X(totem_player_age, "主角{0}转以后才能激活图腾") \
    X(totem_ban122_pet, "该宠物不能献给图腾") \
    X(totem_any_pet, "任意宠物") \
    X(totem_get_npc_pet, "获得图腾兽【{0}】") \
    X(totem_lvl_max, "图腾已经达到最高等级") \
    X(totem_pet_lvl, "宠物等级需要达到{0}级") \
    X(totem_lvl_require, "图腾等级需要达到{0}级") \
    X(totem_lvl_up, "图腾升级到Lv.{0}") \
    X(totem_submit_npc, "挑战成功, 献出爱宠【{0}】") \
    X(totem_pet_need, "需要宠物【{0}】") \
    X(totem_egg_need, "需要幻化石图纸【{0}】") \
    X(totem_no_pet, "没有符合要求的宠物") \
    X(totem_team, "图腾兽队伍") \
    X(totem_type_2, "生命图腾") \
    X(totem_type_3, "攻击图腾") \
    X(totem_type_4, "防御图腾") \
    X(totem_type_5, "敏捷图腾") \
    X(totem_type_6, "幸运图腾") \
    X(net_db_old, "该存档太古老没办法更新了") \
    X(net_lock, "网络同步") \
    X(net_wait, "服务器通信中") \
    X(net_ver, "版本过低\n请更新版本\n玩家交流群: {0}") \
    X(net_fail, "连接失败\n网络故障或服务器挂了") \
    X(net_fail2, "网络连接超时") \
    X(net_need_time, "每3天至少需要打开狩猎场联网1次才能继续战斗") \
    X(net_need_time_offline, "打开狩猎场后重启游戏可以继续领取离线收益") \
    X(net_time_tip0, "需要1次网络验证") \
    X(net_time_fail, "网络验证失败, 请稍后再试") \
    X(net_time_tip1, "距离下次网络验证还有{0}小时") \
    X(net_time_tip2, "距离下次网络验证还有{0}天") \
    X(net_time_eqp, "网络验证后才能操作装备") \
    X(net_time_eqp2, "网络验证后才能使用该功能") \
    X(net_time_def, "系统时间错误,请检查手机时间") \
    X(gold, "石币") \
    X(gold_shop_lvl, "商店等级Lv.{0}") \
    X(gold_shop_bag, "升级空间需要消耗 [背包扩充符]x{0}") \
    X(gold_shop_petbag, "宠物背包空间+{0}") \
    X(gold_shop_ccav, "是否花费{0}石币购买?") \
    X(gold_shop_bad, "购买失败") \
    X(gold_shop_up, "商店升级成功") \
    X(gold_shop_tip2, "每天重置贝壳币购买价格") \
    X(gold_shop_double_fight, "快速战斗次数+{0}") \
    X(gold_shop_double_fight_notime, "剩余快速次数不足\n 免费次数每天刷新 或 通过商城【抽打开发者礼包】购买") \
    X(gold_shop_double_fight_task, "快速战斗刷新任务次数+{0}") \
    X(gold_shop_age_limit, "主角{0}转以后才能购买") \
    X(ads_full_wait, "广告还没准备好, 请稍后再试") \
    X(ads_energy, "活力 +{0}") \
    X(ads_energy_nothealth, "活力不足") \
    X(ads_energy_health, "成功显示广告，或者VIP玩家自动获得活力") \
    X(ads_hack_money, "没有合适的广告") \
    X(ads_buff_money, "石币收益+{0}%") \
    X(ads_buff_money_double, "石币收益翻倍") \
    X(ads_buff_double_fight, "快速战斗次数+{0}") \
    X(ads_buff_tower_cd_min, "道场重置冷却-{0}分钟") \
    X(ads_buff_double_fight_times, "快速战斗次数+{0}次") \
    X(ads_buff_double_fight_time, "快速战斗时间+{0}分钟") \
    X(ads_shop_nomoney, "没活力了, 要不要看个广告?") \
    X(tower_rest, "重置") \
    X(tower_rest1, "CD重置成功") \
    X(tower_rest_diamond, "是否消耗{0}钻石立即重置?") \
    X(tower_rest_time, "{0} 重置冷却中") \
    X(tower_rest_time0, "可重置: ") \
    X(tower_rest_diamond2, "钻石不足") \
    X(tower_rest_price, "扫荡{0}层收费{1}G") \
    X(tower_rest_price2, "扫荡{0}层") \
    X(tower_rest_price3, "今天已扫荡{0}次,3次后扫荡不会降低层数") \
    X(tower_rest_0, "当前层数无需重置") \
    X(tower_rest_tip, "百人道场进度重置,每2小时可以重置1次") \
    X(rgold_android, "请前往应用商店更新") \
    X(rgold_taptap, "前往TapTap") \
    X(rgold_taptap2, "请在TapTap评论区吐槽") \
    X(rgold_suc, "钻石兑换成功 ") \
    X(rgold_lack, "钻石不足") \
    X(rgold_add, "钻石 +{0}") \
    X(rgold_left, "剩余钻石: {0}") \
    X(rgold_item_down, "该物品暂时不能兑换") \
    X(rgold_ramble, "吐槽越多, 石币越多") \
    X(rgold_time, "下次吐槽: {0}") \
    X(fight_round_disable, "{0}无法行动") \
    X(fight_fail, "战斗失败") \
    X(fight_fail_round_max, "超过最大回合数, 战斗失败") \
    X(fight_log_1, "{0}攻击{1}, 造成{2}点伤害") \
    X(fight_log_miss, "{0}攻击{1}, 被闪避了") \
    X(fight_damage_type_crit, "暴击") \
    X(fight_count, "战斗次数: {0}") \
    X(fight_win, "战斗胜利") \
    X(fight_kill_tiger, "击败【白虎】") \
    X(store_pet_bag_full, "宠物背包已满") \
    X(store_pet_full, "仓库已经满了") \
    X(store_pet_idel, "宠物必须是空闲状态") \
    X(store_egg_idel, "只能寄存空闲的幻化石图纸") \
    X(store_pet_type_ban, "该宠物不能放入仓库") \
    X(store_pet_none, "仓库里没有宠物") \
    X(store_pet_pop, "【{0}】放入仓库") \
    X(store_eqp_idel, "装备需要解除锁定状态") \
    X(store_price, "寄存费用: {0}石币") \
    X(rebirth_info, " 80级以后才能转生\n转生能获得属性红利, 提高离线收益 ") \
    X(rebirth_tip, "转生后等级回到1级, 确定转生?") \
    X(rebirth_soul_cost, "转生需要消耗【{0}】x{1}") \
    X(rebirth_reset, "转生属性重置成功") \
    X(rebirth_reset_tip1, "重置转生属性需要消耗{0}石币") \
    X(rebirth_sumattr, "转生累计属性: {0}") \
    X(rebirth_gift_get, "成功获得【{0}转】转生礼包") \
    X(vip_gift, "VIP礼包") \
    X(vip_needed, "该测试区域只有VIP玩家才可以进入") \
    X(vip_0, "非VIP") \
    X(vip_1, "VIP (剩余{0}小时)") \
    X(vip_2, "VIP (剩余{0}天)") \
    X(vip_3, "永久VIP") \
    X(vip_buy, "VIP时间+{0}天") \
    X(player_lvl_prise, "勇士, 你的实力更上一层楼了\n玛丽娜丝渔村人民奖励你 5000G") \
    X(player_lvl_msg, "{0}升级到Lv.{1}") \
    X(player_lvl_ball, "升级等级上限需要消耗【{0}】x{1}") \
    X(player_lvl_actived, "等级上限已激活") \
    X(player_lvl_con1, "需要主角{0}级") \
    X(player_lvl_con2, "需要主角{0}转") \
    X(player_lvl_suc, "等级上限+1") \
    X(ext_buff_mst_exp, "怪物经验+{0}%") \
    X(ext_buff_mst_gold, "怪物石币+{0}%") \
    X(ext_buff_mst_whitetiger, "遇到白虎几率+{0}") \
    X(ext_buff_mst_atk, "怪物攻击{0}%") \
    X(ext_buff_mst_hp, "怪物生命{0}%") \
    X(ext_buff_mst_1_rate, "遇到精英怪几率+{0}") \
    X(ext_seal_skill, "封印精灵技能Lv.{0}") \
    X(rider_skill_tip, "骑宠技能") \
    X(rider_lvl_req, "宠物{0}级以后才能骑乘") \
    X(rider_train_state, "骑宠训练中") \
    X(rider_z_time, "剩余训练时间: {0}") \
    X(rider_trainer_des, "训练师可以教会宠物骑宠技能") \
    X(rider_trainer_learn_null, "没有可以学习的骑宠技能") \
    X(rider_trainer_learn, "学习骑宠技能【{0}】") \
    X(soul_title, "灵属性") \
    X(soul_ground, "地") \
    X(soul_water, "水") \
    X(soul_fire, "火") \
    X(soul_wind, "风") \
    X(soul_max, "相克属性属性已满10点\n点击【{0}】可以减少【{1}】属性") \
    X(gift_null, "请输入礼品码") \
    X(gift_fail, "礼品码无效或已使用") \
    X(gift_msg, "成功领取礼品码奖励") \
    X(gift_web, "礼品码可以在官方群获得") \
    X(gift_gold, "石币 +{0}") \
    X(gift_quick_fight, "快速战斗 +{0}分钟") \
    X(eqp_bag_lock, "背包装备已锁定") \
    X(eqp_lock_1, "锁定") \
    X(eqp_lock_2, "解锁") \
    X(eqp_lock, "装备需要解除锁定状态") \
    X(eqp_rebuild0, "回炉装备花费石币:{0}\n(清空套装, 强化等级, 属性数值随机)") \
    X(eqp_tot_etype, "只能镶嵌符文戒指") \
    X(forge_suc, "强化成功： ") \
    X(forge_fail, "强化失败: ") \
    X(forge_lvl_reduce, "强化失败, 强化等级降低") \
    X(forge_prevent_boom, "防爆效果在下次祝福后消失,不论是否成功") \
    X(forge_prevent_boom2, "注意: 如果祝福失败装备会消失") \
    X(map_pvp, "狩猎场") \
    X(map_tower, "百人道场") \
    X(map_egg_tower, "米娜幻境") \
    X(map_boss, "BOSS") \
    X(map_nor05, "尼斯海域") \
    X(job_item_lack, "缺少转职物品【{0}】") \
    X(job_talent_item, "升级职业天赋消耗【{0}】x{1}") \
    X(job_talent_up, "职业天赋【{0}】提升到Lv.{1}") \
    X(job_adv_item, "{0}的秘诀...\n...【{1}】x500, 【{2}】x500, 【{3}】x{4}, 这些是必须的") \
    X(backup_time, "新存档需要3小时后才可以备份") \
    X(backup_suc, "存档备份成功") \
    X(backup_fail1, "该存档30分钟内只能备份1次") \
    X(backup_fail, "备份失败, 请稍后再试") \
    X(rand_quality, "随机品质") \
    X(rand_nothing, "什么也没有得到") \
    X(rand_something, "获得【{0}】") \
    X(crit, "暴击率") \
    X(crit_size, "暴击伤害") \
    X(crit_def, "暴击抵抗") \
    X(all_role, "全体角色") \
    X(all_attr_per, "全体属性+{0}%") \
    X(all_attr_fpet, "出战宠物属性") \
    X(suit_fire_atk, "攻击时,{0}%几率触发火精灵祝福,全体宠物+{1}攻击(持续到回合结束)") \
    X(suit_new_add, "套装效果激活") \
    X(suit_new_dis, "套装效果失效") \
    X(login_null, "请输入名字") \
    X(login_time_err, "系统时间错误,请检查手机时间") \
    X(login_tip_bk, "该存档超过5天没备份了,是否备份?") \
    X(items_drops, "获得【{0}】x{1}") \
    X(items_lack, "需要【{0}】x{1}") \
    X(items_cost, "消耗【{0}】x{1}") \
    X(bag_full, "背包已满") \
    X(bag_count, "背包: {0}/{1}") \
    X(bag_shop_z1, "背包扩充符x1\n用于便利商店扩充背包ex\n(狩猎积分兑奖可以获得)") \
    X(item_get_eqp, "获得装备【{0}】") \
    X(item_get_pet, "获得宠物【{0}】") \
    X(item_get_egg, "获得幻化石图纸【{0}】") \
    X(task_condition_not_reach, "任务条件未达成") \
    X(task_frush_check, "是否刷新任务?") \
    X(task_gold_extr, "额外获得石币{0}") \
    X(playerface_suc, "整容成功") \
    X(playerface_fail, "整容失败") \
    X(playerface_eqped, "已经使用该外形") \
    X(lack, "不足") \
    X(annoy_name, "匿名") \
    X(round, "回合") \
    X(chance, "几率") \
    X(exp, "经验") \
    X(goldmax, "石币超过上限") \
    X(wait, "操作太快,请稍等") \
    X(win, "胜利") \
    X(fail, "失败") \
    X(enhance, "提升") \
    X(reduce, "降低") \
    X(enemy, "敌方") \
    X(team, "我方") \
    X(trig, "触发") \
    X(damage, "伤害") \
    X(hour, "小时") \
    X(help, "帮助") \
    X(addition, "加成") \
    X(originpet, "原始宠物") \
    X(split_1, "拆分") \
    X(shop_item_0, "商品已售罄") \
    X(high_quality, "高品质") \
    X(hp, "生命") \
    X(atk, "攻击") \
    X(def, "防御") \
    X(dex, "敏捷") \
    X(mp, "气力") \
    X(max, "上限") \
    X(atk2, "最终伤害") \
    X(def2, "最终减伤") \
    X(hit0, "保底命中") \
    X(hpback, "生命恢复") \
    X(hpback_one, "{0}恢复了{1}点生命") \
    X(light_jump, "闪电跳跃") \
    X(light_space, "闪电力场") \
    X(fightback, "防守反击") \
    X(shield_break_hurt, "护盾破碎, 对{0}造成{1}点伤害") \
    X(npc_silence, "{0}被沉默了") \
    X(jump_atk, "蓄力一击") \
    X(exit_game, "确定退出游戏?") \
    X(full_add, "已满") \
    X(resting, "休息中") \
    X(resting_alot, "宠物休息中, 请稍后") \
    X(pseal_adv0, "封印师的历练") \
    X(profession_null, "无职业") \
    X(profession_init, "成功就职【{0}】") \
    X(deactive_exp, "离线战斗额外+27%经验") \
    X(offline_exp, "({0}转)领取离线收益:") \
    X(offline_exp2, "离线时间: {0}") \
    X(advplus_exp, "兑换离线快速收益:") \
    X(advplus_exp2, "可以消耗快速战斗{0}分钟,兑换{1}分钟收益\n(期间宠物背包容量上限临时加倍) ") \
    X(sell_sure, "确定出售【{0}】?") \
    X(petstone_forge_list_null, "没有可以使用的幻化石") \
    X(adv_fight_tip, "战斗中无法进行该操作") \
    X(petbag_count, "宠物: {0}/{1}") \
    X(forge2_suc, "祝福成功") \
    X(forge2_fail, "祝福失败") \
    X(VER_SHOULD_DELETE, "存档版本与当前游戏不匹配。\n请重新安装游戏或删除该存档") \
    X(VER_NOT_FIT, "版本过低\n请更新版本") \
    X(wash_point_limit, "洗点次数已用完") \
    X(shell_gold_lack, "贝壳币不足\n请前往”贝壳银行“购买贝壳币") \
    X(shell_gold, "贝壳币") \
    X(mod_not_avai_age, "主角{0}转以后开放") \
    X(mod_help_web, "更多帮助请访问官方网站") \
    X(select_list_empty, "当前可兑换列表为空, 是否点击刷新?") \
    X(quick_fight_trans, "快速战斗中") \
    X(quick_fight_end, "快速战斗结束,是否显示广告增加活力? ") \
    X(towerA_tip, "挑战百人道场?\n( 幸运越高掉落装备品质越好 )") \
    X(towerB_tip, "楼层越高掉落幻境暴龙图纸(boss地图加成很高)品质越好") \
    X(eggtower_rest_tip, "幻境进度重置,每6小时可以重置1次") \
    X(save_suc, "存档保存成功") \
    X(petlearn_z_time, "学习剩余时间: {0}") \
    X(bug_tip, "游戏出现异常, 请重启游戏") \
    X(fighttime_bug_tip, "战斗时间异常, 请检查手机时间") \
    X(town_task_up, "庄园任务升级") \
    X(land03_totem_adv, "格雷顿秘境") \

// Turns each row into the definition of a static member, so X(pet, "宠物") becomes const char* const
// LangPop::pet = "宠物";. The class must declare a member of the same name for every row, or the row
// does not compile. The empty line before this definition has to stay: the last row of the list
// ends in a backslash, which would otherwise pull the next line into the macro.
#define X(key, text) const char* const LangPop::key = text;
// The list names X without fixing its meaning; the definition in force at this line is the one
// applied. A key used twice would define the same member twice and stop the build, which is what
// keeps the keys of the table below unique. Texts may repeat, as pvp_wait and net_wait do. The
// members start out as addresses of literals, so they are ready before any constructor of a global
// object runs.
TW_LANGPOP_TEXTS(X)
#undef X

namespace {

// One row of the lookup table. Both pointers refer to string literals, which live as long as the
// program, so an entry owns nothing and is never freed. The order of the two fields must match the
// braces that the second X writes: both have the same type, so a swap would compile and make byKey
// compare against the texts.
struct LangPopEntry {
    const char* key;
    const char* text;
};

// X must be undefined before it gets this second meaning, since a macro may not be redefined
// differently. The # turns the key's name into a string, so the row for pet becomes {"pet", "宠物"},
// with the comma that separates it from the next row.
#define X(key, text) {#key, text},
// The array takes its length from the rows, so no number has to be kept in step with the list.
// Rows stand in list order, which is by topic and not sorted; a binary search would need a sorted
// copy first. Being constexpr, the table is complete at compile time and can be read at any moment
// of the start.
constexpr LangPopEntry kEntries[] = {TW_LANGPOP_TEXTS(X)};
#undef X

// The language manager answers the stored text of a code, or the code itself
// when it has none; this game loads no language table, so codes pass through.
std::string getLang(std::string_view code) { return std::string(code); }

}  // namespace

// Joins the pieces in the given order with nothing between them: "宠物" and "攻击" give "宠物攻击", and an
// empty list gives an empty string. The pieces are texts, not names of the list: "pet" comes back
// as "pet", while LangPop::pet yields "宠物". A result of byKey must be tested for null before it is
// passed here, because a string_view may not be built from a null pointer.
std::string LangPop::tr(std::initializer_list<std::string_view> keys) {
    std::string out;
    // getLang returns a new string for each piece, so the result keeps no reference to the
    // caller's views, which need to live only until the call returns.
    for (std::string_view k : keys) out += getLang(k);
    return out;
}

// Builds the heading line of a skill followed by its description pieces. With name A, rate 30,
// cost 15 and the extras B and C it returns " 【A (15mp)】 30%触发", a line break and then "BC". The
// rate comes before the cost in the parameters but after it in the text; both are int32_t, so the
// compiler does not notice swapped arguments.
std::string LangPop::sk(std::string_view name, int32_t rate, int32_t cost, std::initializer_list<std::string_view> extra) {
    // The rate is printed as a whole percentage, without scaling or limits: 30 means 30%, and a
    // negative number keeps its sign. The chain works because getLang returns a std::string; two
    // bare literals next to each other at its start could not be added with +.
    std::string out = " 【" + getLang(name) + " (" + rt::numberToString(cost) + "mp)】 " + rt::numberToString(rate) + "%" +
                      getLang("触发") + "\n";
    // The extras follow the line break directly and are joined without separators, so a piece that
    // needs its own line must bring its own line break. Without extras the result ends with the
    // break after the heading.
    for (std::string_view k : extra) out += getLang(k);
    return out;
}

// Looks a text up by the name of its member, for callers that have the key only as data. The
// returned pointer refers to a literal, so it stays valid for the whole run and must not be freed.
// The text is the raw template: for bag_count it is "背包: {0}/{1}", still to be filled in.
const char* LangPop::byKey(std::string_view key) {
    // Walks the table from the front, so the cost grows with the position of the key and an
    // unknown key costs a full pass. The comparison covers characters and length, not addresses,
    // and respects case: "gold" matches its row, while "gold_shop" and "GOLD" match none. As keys
    // are unique, the first match is the only one.
    for (const LangPopEntry& e : kEntries)
        if (key == e.key) return e.text;
    // Null is an unmistakable sign of an unknown key, as every row has a text. An empty key also
    // ends here, because each key is an identifier of at least one character. The caller has to
    // test for null before making a std::string from the result.
    return nullptr;
}

// The number of rows in the list, which is also the number of members defined from it. It is fixed
// at compile time and grows by one with each row added.
size_t LangPop::count() { return std::size(kEntries); }

}  // namespace tw
